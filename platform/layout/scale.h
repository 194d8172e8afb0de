// Layouts at the screen's DPI: the one rounding of every place, size, font and frame, which
// picture set a DPI shows, and the smooth scaling of a picture between the sets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The DPI the layouts' pixels are of: at it, everything is drawn as the layouts say.
constexpr int kLayoutDpi = 96;

// A length of the layouts' pixels at `dpi`, rounded to the nearest pixel (halves up).
int ScalePixels(int layout_pixels, int dpi);

// A run of pixels (a place and a size along one axis) at `dpi`: both of its ends are scaled,
// so runs that meet in the layout still meet, whatever the rounding.
struct TSpan {
  int start;
  int length;
};
TSpan ScaleSpan(int start, int length, int dpi);

// A picture's pixels: rows top first, each pixel red, green, blue and alpha, the colours
// premultiplied by the alpha.
struct TPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The picture resources come in two sets: NAME.png drawn for 96 dpi and NAME@2x.png, the
// same drawing at twice the size, for 192.
std::string DoubleSizeName(const std::string& name);
// The set a picture shows at `dpi`: the nearest that is not smaller than the DPI needs (the
// 2x set above 96 dpi, when there is one), else the largest there is; 1 or 2.
int PictureSetFor(int dpi, bool has_double);
// The size at `dpi` of `images` pictures side by side whose 96-dpi sizes together are
// width x height: each image's width scaled, so that they stay equal.
void PictureSizeAt(int dpi, int images, int width, int height, int& scaled_width,
                   int& scaled_height);
// The `images` pictures side by side in `source`, each scaled smoothly on its own (a linear
// filter, as wide as one pixel of the larger of the two sizes), to `width` x `height` in all.
TPixels ScalePicture(const TPixels& source, int images, int width, int height);
