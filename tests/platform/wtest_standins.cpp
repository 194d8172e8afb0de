// What the controls' tests need of the Win32 back end's other parts that have not come yet
// (placing windows, system colours, pictures, the application's error box, timers): small
// stand-ins, to be dropped as those parts arrive.
#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/resource.h"
#include "platform/timer.h"
#include "platform/win32/handles.h"

// The width and height are those of the client area for a top-level window, but of the whole
// window for a child, whose rectangle stays as given.
void PlaceWindow(HWND window, int left, int top, int width, int height) {
  RECT outer{0, 0, width, height};
  if (!(GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) {
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  }
  // The adjusted rectangle can start below zero, so the size is a difference: a client width of
  // 100 with 3-pixel borders gives -3 to 103, hence 106.
  MoveWindow(window, left, top, outer.right - outer.left, outer.bottom - outer.top, TRUE);
}

COLORREF ColorRef(TColor color) {
  // The top bit marks a system colour, its index in the low byte: 0x8000000F asks for index 15,
  // COLOR_BTNFACE.
  if (color & 0x80000000u) return GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0xFFFFFF;
}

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
  // A negative height stores the top row first, so row y starts at y * width; a positive one would
  // turn the picture upside down.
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
      // COLORREF keeps red in its low byte, a DIB pixel blue, so the two change places: RGB(255,
      // 0, 0) is 0x000000FF and is stored as 0xFFFF0000, opaque.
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
    // Set before the search, so a name not in the table is looked up once and gives null from then
    // on.
    decoded_ = true;
    for (const Drawn& drawn : kPictures) {
      if (name_ == drawn.name) image_.reset(Draw(drawn));
    }
  }
  return image_.get();
}

TApplication Application;
TApplication::TApplication() : TComponent(nullptr) {}
TApplication::~TApplication() = default;
// An exception reported here fails the running test without ending it.
void TApplication::ShowException(const std::exception& e) { ADD_FAILURE() << e.what(); }
void TApplication::ShowUnknownException() { ADD_FAILURE() << "an unknown exception"; }

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}
TTimer::~TTimer() = default;
// Throws whatever the property, so a layout that sets one on a timer cannot load unnoticed.
void TTimer::SetProperty(const std::string& name, const TPropertyValue&) {
  throw Exception("No timers in these tests: " + name);
}
