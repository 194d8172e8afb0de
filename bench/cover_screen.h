// How the benchmarks' plain Xlib programs start: a borderless black window over the whole
// screen, mapped, raised and exposed.
#pragma once

#include <X11/Xlib.h>

inline Window CoverScreen(Display* display) {
  int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(display, screen);
  attributes.override_redirect = True;
  attributes.event_mask = ExposureMask;
  Window window = XCreateWindow(
      display, RootWindow(display, screen), 0, 0, DisplayWidth(display, screen),
      DisplayHeight(display, screen), 0, CopyFromParent, InputOutput, CopyFromParent,
      CWBackPixel | CWOverrideRedirect | CWEventMask, &attributes);
  XMapRaised(display, window);
  XEvent event;
  do XWindowEvent(display, window, ExposureMask, &event);
  while (event.xexpose.count != 0);
  return window;
}
