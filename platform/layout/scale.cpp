// The rounding of the layouts' pixels at a DPI, and the smooth scaling of pictures.
#include "platform/layout/scale.h"

#include <algorithm>
#include <cmath>

namespace {

// Floor division, for lengths below zero as well.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// One source pixel's share of a scaled pixel.
struct Tap {
  int index;
  double weight;
};

// For each of `out` pixels along an axis of `in`: the source pixels it takes and their shares.
// A linear filter centred on the scaled pixel's middle, reaching one source pixel when
// enlarging and one scaled pixel's width when reducing, so that every source pixel counts.
std::vector<std::vector<Tap>> Taps(int in, int out) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(out));
  double step = static_cast<double>(in) / out;
  double reach = std::max(1.0, step);
  for (int o = 0; o < out; ++o) {
    double centre = (o + 0.5) * step - 0.5;
    int first = std::max(0, static_cast<int>(std::floor(centre - reach)) + 1);
    int last = std::min(in - 1, static_cast<int>(std::ceil(centre + reach)) - 1);
    double total = 0;
    for (int i = first; i <= last; ++i) {
      double weight = 1.0 - std::abs(i - centre) / reach;
      if (weight <= 0) continue;
      taps[o].push_back({i, weight});
      total += weight;
    }
    for (Tap& tap : taps[o]) tap.weight /= total;
  }
  return taps;
}

std::uint8_t Channel(double value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

int ScalePixels(int layout_pixels, int dpi) {
  return static_cast<int>(FloorDiv(std::int64_t{layout_pixels} * dpi + kLayoutDpi / 2, kLayoutDpi));
}

TSpan ScaleSpan(int start, int length, int dpi) {
  int scaled_start = ScalePixels(start, dpi);
  return {scaled_start, ScalePixels(start + length, dpi) - scaled_start};
}

std::string DoubleSizeName(const std::string& name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return name + "@2x";
  return name.substr(0, dot) + "@2x" + name.substr(dot);
}

int PictureSetFor(int dpi, bool has_double) { return dpi > kLayoutDpi && has_double ? 2 : 1; }

void PictureSizeAt(int dpi, int images, int width, int height, int& scaled_width,
                   int& scaled_height) {
  if (images < 1 || width % images != 0) images = 1;
  scaled_width = images * ScalePixels(width / images, dpi);
  scaled_height = ScalePixels(height, dpi);
}

TPixels ScalePicture(const TPixels& source, int images, int width, int height) {
  TPixels scaled;
  if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return scaled;
  if (images < 1 || source.width % images != 0 || width % images != 0) images = 1;
  int in_part = source.width / images, out_part = width / images;
  std::vector<std::vector<Tap>> columns = Taps(in_part, out_part);
  std::vector<std::vector<Tap>> rows = Taps(source.height, height);

  // Across first, into `wide` (source rows of the scaled width), then down.
  std::vector<double> wide(static_cast<std::size_t>(source.height) * width * 4);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < width; ++x) {
      int part = x / out_part;
      double* into = &wide[(static_cast<std::size_t>(y) * width + x) * 4];
      for (const Tap& tap : columns[x % out_part]) {
        std::size_t from =
            (static_cast<std::size_t>(y) * source.width + part * in_part + tap.index) * 4;
        for (int c = 0; c < 4; ++c) into[c] += tap.weight * source.rgba[from + c];
      }
    }
  }
  scaled.width = width;
  scaled.height = height;
  scaled.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double sum[4] = {0, 0, 0, 0};
      for (const Tap& tap : rows[y]) {
        const double* from = &wide[(static_cast<std::size_t>(tap.index) * width + x) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += tap.weight * from[c];
      }
      std::uint8_t* into = &scaled.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      for (int c = 0; c < 4; ++c) into[c] = Channel(sum[c]);
    }
  }
  return scaled;
}
