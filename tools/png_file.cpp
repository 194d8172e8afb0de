// PNG output through libpng's simplified API, which reports errors without longjmp.
#include "tools/png_file.h"

#include <png.h>

#include <cstdint>
#include <vector>

namespace tools {

namespace {

// Unpacks the canvas into a gapless RGB buffer, top row first, and passes it to libpng in one
// call. A failure comes back as text prefixed with the path.
constexpr int kChannels = 3;

}  // namespace

std::string WritePng(const RasterCanvas& canvas, const std::string& path) {
  const auto width = static_cast<std::size_t>(canvas.Width());
  const auto height = static_cast<std::size_t>(canvas.Height());
  std::vector<std::uint8_t> rgb(width * height * kChannels);
  std::uint8_t* out = rgb.data();
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      // The lowest byte is red, so 0x0000FF becomes the bytes FF, 00, 00.
      const engine::Colour colour = canvas.At(x, y);
      *out++ = static_cast<std::uint8_t>(colour & 0xFFu);
      *out++ = static_cast<std::uint8_t>((colour >> 8) & 0xFFu);
      *out++ = static_cast<std::uint8_t>((colour >> 16) & 0xFFu);
    }
  }

  // libpng needs the structure zeroed before version and the other fields are set.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // Row stride counts components, not pixels: 640 pixels give 1920.
  const auto stride = static_cast<png_int_32>(width * kChannels);
  if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), stride, nullptr) == 0) {
    std::string message = image.message;
    png_image_free(&image);
    return path + ": " + message;
  }
  return {};
}

}  // namespace tools
