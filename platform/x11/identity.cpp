// The windows' class and icon, and the title of windows that no window manager sees.
#include "platform/x11/identity.h"

#include <FL/Fl_RGB_Image.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <memory>
#include <vector>

#include "platform/layout/scale.h"
#include "platform/x11/display.h"
#include "platform/x11/dpi.h"
#include "platform/x11/picture.h"

namespace {

constexpr const char* kClass = "flitt_ss";
constexpr const char* kIconResource = "icon.png";

// One pixel as _NET_WM_ICON holds it: alpha, red, green, blue from the high byte down, not
// premultiplied.
unsigned long Argb(const unsigned char* p, int depth) {
  unsigned long red = p[0], green = p[0], blue = p[0], alpha = 0xFF;
  if (depth >= 3) {
    green = p[1];
    blue = p[2];
  }
  if (depth == 2) alpha = p[1];
  if (depth == 4) alpha = p[3];
  return alpha << 24 | red << 16 | green << 8 | blue;
}

// Adds the picture to the property: its width, height, then its rows top to bottom; Xlib
// sends format-32 data as longs.
void AddIcon(std::vector<unsigned long>& property, const std::string& name) {
  std::unique_ptr<Fl_RGB_Image> image = LoadPicture(name);
  int width = image->w(), height = image->h(), depth = image->d();
  int stride = image->ld() ? image->ld() : width * depth;
  const auto* bytes = reinterpret_cast<const unsigned char*>(image->data()[0]);
  property.push_back(static_cast<unsigned long>(width));
  property.push_back(static_cast<unsigned long>(height));
  property.reserve(property.size() + static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) property.push_back(Argb(bytes + y * stride + x * depth, depth));
  }
}

// Above 96 dpi the window manager draws its title bars larger: it gets the 2x icon as well,
// to pick from.
const std::vector<unsigned long>& Icon() {
  static const std::vector<unsigned long> icon = [] {
    std::vector<unsigned long> property;
    AddIcon(property, kIconResource);
    if (DesktopDpi() > kLayoutDpi) AddIcon(property, DoubleSizeName(kIconResource));
    return property;
  }();
  return icon;
}

}  // namespace

void SetWindowClass(Window window) {
  std::string name = kClass;
  XClassHint hint{name.data(), name.data()};
  XSetClassHint(XDisplay(), window, &hint);
}

void SetWindowIcon(Window window) {
  const std::vector<unsigned long>& icon = Icon();
  XChangeProperty(XDisplay(), window, Intern("_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(icon.data()),
                  static_cast<int>(icon.size()));
}

void NameWindow(Window window, const std::string& title) {
  const auto* text = reinterpret_cast<const unsigned char*>(title.data());
  int length = static_cast<int>(title.size());
  XChangeProperty(XDisplay(), window, XA_WM_NAME, XA_STRING, 8, PropModeReplace, text, length);
  XChangeProperty(XDisplay(), window, Intern("_NET_WM_NAME"), Intern("UTF8_STRING"), 8,
                  PropModeReplace, text, length);
}
