// The invisible cursor over our windows while the program hides the pointer.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "platform/backend.h"
#include "platform/x11/cursor_state.h"
#include "platform/x11/display.h"
#include "platform/x11/host_site.h"

// Xlib's request macros, last: the header defines min and max, which nothing after it uses.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace {

bool pointer_hidden = false;

// A 1 x 1 cursor whose one pixel is clear. Xlib's calls that make a bitmap, or a cursor from
// one, first ask the cursor theme's hooks, which set themselves up with the render
// extension's formats (two round trips and a long walk over the screen's visuals) and look for
// a themed twin of the bitmap; so the bitmap and the cursor are made with the core requests
// themselves, as Xlib makes them (its request macros name the display `dpy`).
Cursor ClearCursor(Display* dpy) {
  LockDisplay(dpy);
  xCreatePixmapReq* pixmap = nullptr;
  GetReq(CreatePixmap, pixmap);
  Pixmap bitmap = XAllocID(dpy);
  pixmap->depth = 1;
  pixmap->pid = static_cast<CARD32>(bitmap);
  pixmap->drawable = static_cast<CARD32>(XRoot());
  pixmap->width = 1;
  pixmap->height = 1;
  UnlockDisplay(dpy);
  SyncHandle();
  // A new pixmap holds anything: the mask is cleared, with a fresh context's foreground of 0.
  GC clear = XCreateGC(dpy, bitmap, 0, nullptr);
  XFillRectangle(dpy, bitmap, clear, 0, 0, 1, 1);
  XFreeGC(dpy, clear);
  LockDisplay(dpy);
  xCreateCursorReq* made = nullptr;
  GetReq(CreateCursor, made);
  Cursor cursor = XAllocID(dpy);
  made->cid = static_cast<CARD32>(cursor);
  made->source = made->mask = static_cast<CARD32>(bitmap);
  made->foreRed = made->foreGreen = made->foreBlue = 0;
  made->backRed = made->backGreen = made->backBlue = 0;
  made->x = made->y = 0;
  UnlockDisplay(dpy);
  SyncHandle();
  XFreePixmap(dpy, bitmap);
  return cursor;
}

// A cursor with no visible pixel, made once.
Cursor InvisibleCursor() {
  static Cursor cursor = ClearCursor(XDisplay());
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
