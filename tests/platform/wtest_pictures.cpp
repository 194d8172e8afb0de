// The fixtures' pictures drawn as the Win32 pictures are (32-bit DIB sections), standing in
// for the back end's picture decoding until it comes.
#include <cstdint>

#include "platform/resource.h"
#include "platform/win32/handles.h"

namespace {

// The fixtures' pictures, as their PNG files hold them: the colour of each pixel.
struct Drawn {
  const char* name;
  int width, height;
  COLORREF (*colour)(int x, int y);
};
constexpr Drawn kPictures[] = {
    {"twoglyphs.png", 16, 8, [](int x, int) -> COLORREF { return x < 8 ? RGB(0, 255, 0) : RGB(255, 0, 255); }},
    {"columns.png", 12, 10, [](int x, int) -> COLORREF { return x < 9 ? RGB(0, 0, 255) : RGB(255, 0, 0); }},
};

NativePicture* Draw(const Drawn& drawn) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = drawn.width;
  info.bmiHeader.biHeight = -drawn.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  auto* picture = new NativePicture;
  picture->bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  picture->width = drawn.width;
  picture->height = drawn.height;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < drawn.height; ++y) {
    for (int x = 0; x < drawn.width; ++x) {
      COLORREF c = drawn.colour(x, y);
      pixels[y * drawn.width + x] =
          0xFF000000u | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
    }
  }
  return picture;
}

}  // namespace

TPicture::TPicture(const std::string& name) : name_(name) {}
TPicture::~TPicture() = default;

NativePicture* TPicture::Image() const {
  if (!decoded_) {
    decoded_ = true;
    for (const Drawn& drawn : kPictures) {
      if (name_ == drawn.name) image_.reset(Draw(drawn));
    }
  }
  return image_.get();
}
