// Decoding of the embedded PNG pictures.
#include "platform/x11/picture.h"

#include <FL/Fl_PNG_Image.H>

#include <algorithm>
#include <cstdint>

#include "platform/backend.h"
#include "platform/component.h"
#include "platform/layout/resource.h"

namespace {

// The length is given because the signature is compared as raw bytes, not as text.
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// The named resource's bytes, which start as a PNG picture's; raises Exception otherwise.
std::string_view PngBytes(const std::string& name) {
  std::string_view bytes = FindResource(name);
  // substr clips to what is there, so a resource shorter than the signature compares unequal and
  // is refused like any other mismatch.
  if (bytes.substr(0, kPngSignature.size()) != kPngSignature) {
    throw Exception("Resource is not a PNG picture: " + name);
  }
  return bytes;
}

// FLTK keeps 1 (grey), 2 (grey, alpha), 3 (red, green, blue) or 4 bytes a pixel, the colours
// not premultiplied.
void PremultipliedPixel(const unsigned char* from, int depth, std::uint8_t* into) {
  bool grey = depth < 3;
  into[0] = from[0];
  into[1] = grey ? from[0] : from[1];
  into[2] = grey ? from[0] : from[2];
  // Alpha is settled before the loop below, which scales by it; depths 1 and 3 carry none and
  // count as opaque.
  into[3] = depth == 2 ? from[1] : depth == 4 ? from[3] : 0xFF;
  // Adding 127 rounds to the nearest: colour 200 at alpha 128 gives 25727 / 255 = 100.
  for (int c = 0; c < 3; ++c) into[c] = static_cast<std::uint8_t>((into[c] * into[3] + 127) / 255);
}

}  // namespace

NativePicture::NativePicture(Fl_RGB_Image& image)
    : Fl_RGB_Image(image.array, image.w(), image.h(), image.d(), image.ld()) {
  // The base constructor only borrows the array. Moving the flag across leaves exactly one owner,
  // so the pixels outlive `image` and are not freed twice.
  alloc_array = image.alloc_array;
  image.alloc_array = 0;
}

std::unique_ptr<NativePicture> LoadPicture(const std::string& name) {
  std::string_view bytes = PngBytes(name);
  Fl_PNG_Image decoded(name.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<int>(bytes.size()));
  if (decoded.fail() || decoded.w() <= 0 || decoded.h() <= 0) {
    throw Exception("Resource is not a PNG picture: " + name);
  }
  return std::make_unique<NativePicture>(decoded);
}

namespace backend {

// Looks at the signature only and decodes nothing, so a picture damaged further on passes here but
// makes DecodePicture return null.
void CheckPicture(const std::string& name) { PngBytes(name); }

// The caller owns the result and gives it back through DestroyPicture.
NativePicture* DecodePicture(const std::string& name) {
  try {
    return LoadPicture(name).release();
  } catch (const Exception&) {
    return nullptr;
  }
}

bool PicturePixels(const std::string& name, TPixels& pixels) {
  std::unique_ptr<NativePicture> image;
  try {
    image = LoadPicture(name);
  } catch (const Exception&) {
    // `pixels` is still untouched here.
    return false;
  }
  int depth = image->d();
  // A line size of 0 means that the rows follow each other without padding.
  int stride = image->ld() ? image->ld() : image->w() * depth;
  const auto* bytes = reinterpret_cast<const unsigned char*>(image->data()[0]);
  pixels.width = image->w();
  pixels.height = image->h();
  pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      PremultipliedPixel(bytes + y * stride + x * depth, depth,
                         &pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4]);
    }
  }
  return true;
}

// FLTK blends four bytes a pixel with the colours not premultiplied.
NativePicture* NewPicture(const TPixels& pixels) {
  // The size must be a multiple of four and match width x height x 4, as the image reads that many
  // bytes.
  auto* bytes = new unsigned char[pixels.rgba.size()];
  for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) {
    int alpha = pixels.rgba[i + 3];
    for (int c = 0; c < 3; ++c) {
      // Undoes the premultiplying, with rounding: 100 at alpha 128 gives 25564 / 128 = 199, so a
      // round trip from 200 can lose one. Alpha 0 would divide by zero, and a colour above its
      // alpha would pass 255 without the cap.
      bytes[i + c] = static_cast<unsigned char>(
          alpha == 0 ? 0 : std::min(255, (pixels.rgba[i + c] * 255 + alpha / 2) / alpha));
    }
    bytes[i + 3] = static_cast<unsigned char>(alpha);
  }
  Fl_RGB_Image image(bytes, pixels.width, pixels.height, 4);
  // Marks the buffer as owned, so that NativePicture's constructor takes that ownership over and
  // frees it in the end.
  image.alloc_array = 1;
  return new NativePicture(image);
}

void DestroyPicture(NativePicture* picture) { delete picture; }

}  // namespace backend
