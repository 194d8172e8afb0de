// Opens the display once, with a clear message when there is none; root size and pointer.
#include "platform/display.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>

#include "platform/xscreen.h"

namespace {

bool text_input = true;

}  // namespace

// FLTK 1.3 opens an input method with the display whatever it is told; what it finds in the
// environment decides how much that costs (reading the locale's compose table takes a
// millisecond or more).
void OpenDisplayForNoTextInput() {
  text_input = false;
  setenv("XMODIFIERS", "@im=none", 1);
  setenv("XCOMPOSEFILE", "/dev/null", 1);
}

Display* XDisplay() {
  if (fl_display) return fl_display;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    const char* name = XDisplayName(nullptr);
    std::fprintf(stderr, "flitt_ss: cannot open display %s\n",
                 name && *name ? name : "(DISPLAY is not set)");
    std::exit(1);
  }
  fl_open_display(display);
  if (!text_input) Fl::disable_im();
  return fl_display;
}

Window XRoot() { return RootWindow(XDisplay(), fl_screen); }

namespace {

// Asked of the server: the size Xlib keeps from the connection's start goes stale when a
// monitor is added.
void RootSize(unsigned& width, unsigned& height) {
  Window root = 0;
  int x = 0, y = 0;
  unsigned border = 0, depth = 0;
  width = height = 0;
  XGetGeometry(XDisplay(), XRoot(), &root, &x, &y, &width, &height, &border, &depth);
}

}  // namespace

int RootWidth() {
  unsigned width = 0, height = 0;
  RootSize(width, height);
  return static_cast<int>(width);
}

int RootHeight() {
  unsigned width = 0, height = 0;
  RootSize(width, height);
  return static_cast<int>(height);
}

void RootPointer(int& x, int& y) {
  Window root = 0, child = 0;
  int window_x = 0, window_y = 0;
  unsigned mask = 0;
  XQueryPointer(XDisplay(), XRoot(), &root, &child, &x, &y, &window_x, &window_y, &mask);
}

void CentreOnPointerMonitor(int width, int height, int& x, int& y) {
  int pointer_x = 0, pointer_y = 0;
  RootPointer(pointer_x, pointer_y);
  int monitor_x = 0, monitor_y = 0, monitor_w = 0, monitor_h = 0;
  Fl::screen_xywh(monitor_x, monitor_y, monitor_w, monitor_h, pointer_x, pointer_y);
  x = monitor_x + (monitor_w - width) / 2;
  y = monitor_y + (monitor_h - height) / 2;
}
