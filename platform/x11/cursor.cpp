// The invisible cursor over our windows while the program hides the pointer.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/extensions/Xrender.h>

#include "platform/backend.h"
#include "platform/x11/cursor_state.h"
#include "platform/x11/display.h"
#include "platform/x11/host_site.h"

namespace {

bool pointer_hidden = false;

// A 1 x 1 cursor whose one pixel is fully transparent, made from a picture: a cursor made
// from a bitmap makes Xlib's cursor-theme hook read the theme, looking for a themed twin.
Cursor ClearPictureCursor(Display* display) {
  XRenderPictFormat* format = XRenderFindStandardFormat(display, PictStandardARGB32);
  if (!format) return None;
  Pixmap pixmap = XCreatePixmap(display, XRoot(), 1, 1, 32);
  Picture picture = XRenderCreatePicture(display, pixmap, format, 0, nullptr);
  XRenderColor clear{};
  XRenderFillRectangle(display, PictOpSrc, picture, &clear, 0, 0, 1, 1);
  Cursor made = XRenderCreateCursor(display, picture, 0, 0);
  XRenderFreePicture(display, picture);
  XFreePixmap(display, pixmap);
  return made;
}

// Without the render extension: an all-clear 1 x 1 bitmap.
Cursor ClearBitmapCursor(Display* display) {
  static const char kClear[] = {0};
  Pixmap pixmap = XCreateBitmapFromData(display, XRoot(), kClear, 1, 1);
  XColor black{};
  Cursor made = XCreatePixmapCursor(display, pixmap, pixmap, &black, &black, 0, 0);
  XFreePixmap(display, pixmap);
  return made;
}

// A cursor with no visible pixel, made once.
Cursor InvisibleCursor() {
  static Cursor cursor = [] {
    Display* display = XDisplay();
    int event_base = 0, error_base = 0, major = 0, minor = 0;
    // Cursors from pictures came with version 0.5 of the extension.
    bool pictures = XRenderQueryExtension(display, &event_base, &error_base) &&
                    XRenderQueryVersion(display, &major, &minor) &&
                    (major > 0 || minor >= 5);
    Cursor made = pictures ? ClearPictureCursor(display) : None;
    return made != None ? made : ClearBitmapCursor(display);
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
void backend::SetPointerHidden(bool hidden) {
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
