// The canvas's lines drawn into the cover's buffers.
#include "platform/backend.h"
#include "platform/wayland/cover.h"
#include "platform/wayland/window.h"

namespace backend {

// Only the cover is drawn on; each showing is a new target.
std::uintptr_t DrawingTarget(NativeWindow& window) {
  return window.shown && window.covering ? window.target : 0;
}

// The buffers hold 0x00RRGGBB; a colour is red + 256 x green + 65536 x blue.
NativePen* ColourPen(NativePen* pen, TColor color) {
  if (!pen) pen = new NativePen;
  auto bits = static_cast<std::uint32_t>(color);
  pen->pixel = (bits & 0xFFu) << 16 | (bits & 0xFF00u) | (bits >> 16 & 0xFFu);
  return pen;
}

void FreePen(NativePen* pen) { delete pen; }

void DrawLines(NativeWindow& window, std::uintptr_t, NativePen* pen, TColor,
               const BatchLine* lines, std::size_t count) {
  Cover* cover = Cover::Existing();
  if (window.covering && cover) cover->Draw(lines, count, pen->pixel);
}

}  // namespace backend
