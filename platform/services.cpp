// The screen object, the cursor's display counter, and the services the back end provides.
#include "platform/services.h"

#include "platform/backend.h"
#include "platform/loop.h"

// Turns the program's requests into calls of the back end, keeping for itself just the cursor's
// counter and the modal scope round a message box.
TScreen Screen;

namespace {

int cursor_count = 0;

}  // namespace

int TScreen::Width() const {
  int left = 0, top = 0, width = 0, height = 0;
  backend::ScreenRect(left, top, width, height);
  return width;
}

int TScreen::Height() const {
  int left = 0, top = 0, width = 0, height = 0;
  backend::ScreenRect(left, top, width, height);
  return height;
}

void GetCursorPos(TPoint& point) {
  int x = 0, y = 0;
  backend::PointerPosition(x, y);
  point.x = static_cast<std::int16_t>(x);
  point.y = static_cast<std::int16_t>(y);
}

int ShowCursor(bool show) {
  bool was_hidden = cursor_count < 0;
  cursor_count += show ? 1 : -1;
  // The back end is told just when the count crosses between 0 and -1. Two hides from 0 give -1
  // and -2 with one call; two shows are then needed, and the second, reaching 0, brings the
  // pointer back.
  bool hidden = cursor_count < 0;
  if (hidden != was_hidden) backend::SetPointerHidden(hidden);
  return cursor_count;
}

void NeedNoTextInput() { backend::NeedNoTextInput(); }

bool AnotherInstanceRunning() { return backend::AnotherInstanceRunning(); }

HostWindowCheck CheckHostWindow(NativeWindowId window) { return backend::CheckHostWindow(window); }

void ShowMessageBox(const std::string& caption, const std::string& text) {
  ModalScope modal;
  backend::RunMessageBox(caption, text);
}
