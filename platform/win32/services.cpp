// The pointer, the virtual screen and the running copy on Win32.
#include "platform/backend.h"
#include "platform/win32/cursor_state.h"
#include "platform/win32/form_window.h"
#include "platform/win32/win.h"

namespace {

// The session's namespace: one copy per logged-on user and session.
constexpr const wchar_t* kInstanceMutex = L"Local\\flitt_ss";

bool pointer_hidden = false;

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

namespace backend {

// Positions are taken from the virtual screen's top-left corner, where a maximised form's
// client area starts.
void PointerPosition(int& x, int& y) {
  POINT pointer{};
  ::GetCursorPos(&pointer);
  x = pointer.x - GetSystemMetrics(SM_XVIRTUALSCREEN);
  y = pointer.y - GetSystemMetrics(SM_YVIRTUALSCREEN);
}

void SetPointerHidden(bool hidden) {
  pointer_hidden = hidden;
  ApplyCursorNow();
}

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

}  // namespace backend

bool CursorHidden() { return pointer_hidden; }
