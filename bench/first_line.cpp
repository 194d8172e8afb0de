// first_line: the least an Xlib program does to draw on the screen, the yardstick for the
// saver's start.
//
// It opens the display, maps a borderless window over the whole screen, waits until the
// window is exposed, draws one white line, flushes and ends. bench/tick_and_start.sh times
// it from exec to the line drawn by the server, as it times the saver's first tick.
#include <X11/Xlib.h>

#include <cstdio>

#include "bench/cover_screen.h"

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_line: cannot open the display\n");
    return 1;
  }
  int screen = DefaultScreen(display);
  Window window = CoverScreen(display);
  GC gc = XCreateGC(display, window, 0, nullptr);
  XSetForeground(display, gc, WhitePixel(display, screen));
  XDrawLine(display, window, gc, 0, 0, DisplayWidth(display, screen) - 1,
            DisplayHeight(display, screen) - 1);
  XFlush(display);
  XCloseDisplay(display);
  return 0;
}
