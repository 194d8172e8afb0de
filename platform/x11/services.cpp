// The screen object, the cursor position, and the ShowCursor display counter.
#include "platform/services.h"

#include "platform/x11/xscreen.h"

TScreen Screen;

namespace {

int display_count = 0;

}  // namespace

int TScreen::Width() const { return RootWidth(); }

int TScreen::Height() const { return RootHeight(); }

void GetCursorPos(TPoint& point) {
  int x = 0, y = 0;
  RootPointer(x, y);
  point.x = static_cast<std::int16_t>(x);
  point.y = static_cast<std::int16_t>(y);
}

void NeedNoTextInput() { OpenDisplayForNoTextInput(); }

int ShowCursor(bool show) {
  bool was_hidden = display_count < 0;
  display_count += show ? 1 : -1;
  bool hidden = display_count < 0;
  if (hidden != was_hidden) SetPointerHidden(hidden);
  return display_count;
}
