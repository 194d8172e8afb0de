// The canvas's lines sent to a form's X window through graphics contexts of its own.
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstddef>

#include "platform/backend.h"
#include "platform/x11/display.h"
#include "platform/x11/handles.h"
#include "platform/x11/look.h"

namespace {

// The batch's lines go to Xlib as they are, which copies their bytes into its request
// buffer: they are laid out as X's segments.
static_assert(sizeof(BatchLine) == sizeof(XSegment) && offsetof(XSegment, x1) == 0 &&
              offsetof(XSegment, y1) == 2 && offsetof(XSegment, x2) == 4 &&
              offsetof(XSegment, y2) == 6 && sizeof(XSegment::x1) == sizeof(BatchLine::x1));

XSegment* AsSegments(const BatchLine* lines) {
  return reinterpret_cast<XSegment*>(const_cast<BatchLine*>(lines));
}

}  // namespace

namespace backend {

// A window hidden and shown again is a new X window.
std::uintptr_t DrawingTarget(NativeWindow& window) {
  return window.shown() ? fl_xid(&window) : 0;
}

// A fresh graphics context draws one-pixel (width 0) solid lines in copy mode, unclipped.
NativePen* ColourPen(NativePen* pen, TColor color) {
  if (!pen) pen = AsNative(XCreateGC(XDisplay(), XRoot(), 0, nullptr));
  XSetForeground(fl_display, AsContext(pen), fl_xpixel(FltkColor(color)));
  return pen;
}

void FreePen(NativePen* pen) { XFreeGC(fl_display, AsContext(pen)); }

// X draws both end points of a zero-width line.
void DrawLines(NativeWindow&, std::uintptr_t target, NativePen* pen, TColor,
               const BatchLine* lines, std::size_t count) {
  XDrawSegments(fl_display, target, AsContext(pen), AsSegments(lines), static_cast<int>(count));
}

}  // namespace backend
