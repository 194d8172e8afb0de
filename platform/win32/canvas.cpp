// The canvas's lines drawn on a form's window with GDI pens of its own.
#include "platform/canvas.h"

#include "platform/canvas_native.h"
#include "platform/win32/handles.h"

TCanvas::~TCanvas() {
  Unlist();
  for (PenContext& pen : pens_) {
    if (pen.gc) DeleteObject(AsPen(pen.gc));
  }
}

// GDI leaves out a line's last point, which the canvas draws: a line drawn again in black
// takes away exactly the pixels it set. Lines of a window hidden since they were drawn went
// with it.
void TCanvas::Send() {
  if (DrawingTarget(window_) != target_) {
    batch_->Clear();
    return;
  }
  HDC dc = GetDC(window_.hwnd);
  batch_->Drain([&](std::uint32_t pen, const BatchLine* lines, std::size_t count) {
    SelectObject(dc, AsPen(ContextFor(pen)));
    COLORREF colour = ColorRef(pen);
    for (const BatchLine* line = lines; line != lines + count; ++line) {
      MoveToEx(dc, line->x1, line->y1, nullptr);
      ::LineTo(dc, line->x2, line->y2);
      SetPixelV(dc, line->x2, line->y2, colour);
    }
  });
  ReleaseDC(window_.hwnd, dc);
}

unsigned long DrawingTarget(NativeWindow& window) { return window.shown ? window.showings : 0; }

// A GDI pen has one colour for its life: another colour is another pen.
NativePen* ColourPen(NativePen* pen, TColor color) {
  if (pen) DeleteObject(AsPen(pen));
  return AsNative(CreatePen(PS_SOLID, 1, ColorRef(color)));
}
