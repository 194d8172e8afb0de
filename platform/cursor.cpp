// The invisible cursor over our windows while the program hides the pointer.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "platform/cursor_state.h"
#include "platform/display.h"
#include "platform/host_site.h"
#include "platform/xscreen.h"

namespace {

bool pointer_hidden = false;

// A cursor with no visible pixel, made once from an all-clear 1 x 1 bitmap.
Cursor InvisibleCursor() {
  static Cursor cursor = [] {
    static const char kClear[] = {0};
    Display* display = XDisplay();
    Pixmap pixmap = XCreateBitmapFromData(display, XRoot(), kClear, 1, 1);
    XColor black{};
    Cursor made = XCreatePixmapCursor(display, pixmap, pixmap, &black, &black, 0, 0);
    XFreePixmap(display, pixmap);
    return made;
  }();
  return cursor;
}

void Apply(Window window) {
  if (pointer_hidden) {
    XDefineCursor(XDisplay(), window, InvisibleCursor());
  } else {
    XUndefineCursor(XDisplay(), window);
  }
}

}  // namespace

// Only windows that are shown have an X window; the rest get the state when shown.
void SetPointerHidden(bool hidden) {
  pointer_hidden = hidden;
  if (!Fl::first_window()) return;
  for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
    if (!IsHostedWindow(window)) Apply(fl_xid(window));  // the host owns its cursor
  }
  XFlush(fl_display);
}

void ApplyCursorState(Window window) {
  if (pointer_hidden) Apply(window);
}
