// The pointer, the virtual screen and the running copy on Win32.
#include "platform/services.h"

#include "platform/win32/cursor_state.h"
#include "platform/win32/form_window.h"
#include "platform/win32/win.h"

TScreen Screen;

namespace {

// The session's namespace: one copy per logged-on user and session.
constexpr const wchar_t* kInstanceMutex = L"Local\\flitt_ss";

int cursor_count = 0;

// The pointer over one of our windows shows the change at once, not at its next move.
void ApplyCursorNow() {
  POINT pointer{};
  if (!::GetCursorPos(&pointer)) return;
  HWND under = WindowFromPoint(pointer);
  if (under && FormOf(under)) {
    SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
}

}  // namespace

// Positions are taken from the virtual screen's top-left corner, where a maximised form's
// client area starts.
void GetCursorPos(TPoint& point) {
  POINT pointer{};
  ::GetCursorPos(&pointer);
  point.x = static_cast<std::int16_t>(pointer.x - GetSystemMetrics(SM_XVIRTUALSCREEN));
  point.y = static_cast<std::int16_t>(pointer.y - GetSystemMetrics(SM_YVIRTUALSCREEN));
}

int ShowCursor(bool show) {
  bool was_hidden = CursorHidden();
  cursor_count += show ? 1 : -1;
  if (CursorHidden() != was_hidden) ApplyCursorNow();
  return cursor_count;
}

bool CursorHidden() { return cursor_count < 0; }

int TScreen::Width() const { return GetSystemMetrics(SM_CXVIRTUALSCREEN); }

int TScreen::Height() const { return GetSystemMetrics(SM_CYVIRTUALSCREEN); }

// Windows has no input method to leave out.
void NeedNoTextInput() {}

// The mutex is held for the process's life; the system frees it when the process ends.
bool AnotherInstanceRunning() {
  static const bool another = [] {
    HANDLE mutex = CreateMutexW(nullptr, FALSE, kInstanceMutex);
    return mutex && GetLastError() == ERROR_ALREADY_EXISTS;
  }();
  return another;
}
