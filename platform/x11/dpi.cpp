// Reading the desktop's font DPI from the X resources.
#include "platform/x11/dpi.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cctype>
#include <string>

#include "platform/backend.h"
#include "platform/x11/display.h"

namespace {

// Values outside these are no screen's, and are taken as unset.
constexpr double kFewestDpi = 24;
constexpr double kMostDpi = 960;

// A decimal number, as Xft reads it but whatever the locale; -1 when the text is none.
double DecimalValue(const std::string& value_text) {
  const char* text = value_text.c_str();
  while (*text == ' ' || *text == '\t') ++text;
  double value = 0;
  bool digits = false;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text, digits = true) {
    value = value * 10 + (*text - '0');
  }
  if (*text == '.') {
    double place = 0.1;
    for (++text; std::isdigit(static_cast<unsigned char>(*text)); ++text, digits = true) {
      value += (*text - '0') * place;
      place /= 10;
    }
  }
  while (*text == ' ' || *text == '\t') ++text;
  return digits && *text == '\0' ? value : -1;
}

int ReadDesktopDpi() {
  const char* resources = XResourceManagerString(XDisplay());
  if (!resources) return kLayoutDpi;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  char* type = nullptr;
  XrmValue value{};
  double dpi = -1;
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
    std::string text(value.addr, value.size);
    while (!text.empty() && text.back() == '\0') text.pop_back();
    dpi = DecimalValue(text);
  }
  XrmDestroyDatabase(database);
  if (dpi < kFewestDpi || dpi > kMostDpi) return kLayoutDpi;
  return static_cast<int>(dpi + 0.5);
}

}  // namespace

int DesktopDpi() {
  static const int dpi = ReadDesktopDpi();
  return dpi;
}

int backend::WindowDpi(NativeWindow&) { return DesktopDpi(); }
