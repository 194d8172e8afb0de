// The canvas's lines drawn on a form's window with GDI pens of its own.
#include "platform/backend.h"
#include "platform/win32/handles.h"

namespace backend {

std::uintptr_t DrawingTarget(NativeWindow& window) { return window.shown ? window.showings : 0; }

// A GDI pen has one colour for its life: another colour is another pen.
NativePen* ColourPen(NativePen* pen, TColor color) {
  if (pen) DeleteObject(AsPen(pen));
  return AsNative(CreatePen(PS_SOLID, 1, ColorRef(color)));
}

void FreePen(NativePen* pen) { DeleteObject(AsPen(pen)); }

// GDI leaves out a line's last point, which is drawn here: a line drawn again in black takes
// away exactly the pixels it set.
void DrawLines(NativeWindow& window, std::uintptr_t, NativePen* pen, TColor color,
               const BatchLine* lines, std::size_t count) {
  HDC dc = GetDC(window.hwnd);
  SelectObject(dc, AsPen(pen));
  COLORREF colour = ColorRef(color);
  for (const BatchLine* line = lines; line != lines + count; ++line) {
    MoveToEx(dc, line->x1, line->y1, nullptr);
    ::LineTo(dc, line->x2, line->y2);
    SetPixelV(dc, line->x2, line->y2, colour);
  }
  ReleaseDC(window.hwnd, dc);
}

}  // namespace backend
