// Every queued message for one of our forms becomes a message of the program: the hook first,
// then the window.
#include "platform/win32/dispatch.h"

#include "platform/forms.h"
#include "platform/loop.h"
#include "platform/win32/form_window.h"
#include "platform/win32/handles.h"

namespace {

bool IsMouseMessage(UINT message) {
  return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

// A wheel message carries a screen position, the other mouse messages one in the window
// they are for: the hook sees it in the form's client area, as the form's own messages are.
LPARAM FormPosition(const MSG& msg, HWND form_window) {
  if (!IsMouseMessage(msg.message)) return msg.lParam;
  POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  if (msg.message == WM_MOUSEWHEEL || msg.message == WM_MOUSEHWHEEL) {
    ScreenToClient(form_window, &point);
  } else if (msg.hwnd != form_window) {
    MapWindowPoints(msg.hwnd, form_window, &point, 1);
  }
  return static_cast<LPARAM>(PackPoint(point.x, point.y));
}

// The wheel turns what lies under the pointer, as on X11 (and on Windows 10 by default), not
// the window with the focus: a window of ours there takes the turn.
HWND WheelTarget(const MSG& msg) {
  POINT at{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  HWND under = WindowFromPoint(at);
  if (!under || GetWindowThreadProcessId(under, nullptr) != GetCurrentThreadId()) return msg.hwnd;
  return under;
}

void Deliver(MSG& msg) {
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

}  // namespace

void DispatchQueued(MSG& msg) {
  if (msg.message == WM_MOUSEWHEEL) msg.hwnd = WheelTarget(msg);
  TForm* form = FormOf(msg.hwnd);
  // A timer with a procedure of its own is the platform's: its ticks, like the posted
  // messages' turns, pass the hook and open their message span themselves.
  bool own_timer = msg.message == WM_TIMER && msg.lParam != 0;
  if (!form || own_timer || !LoopCanDeliver()) {
    Deliver(msg);
    return;
  }
  if (!FormSees(*form, msg)) return;
  MessageScope scope;
  HWND form_window = WindowOf(*form);
  TMsg message{form, msg.message, static_cast<std::uint32_t>(msg.wParam),
               static_cast<std::int32_t>(FormPosition(msg, form_window))};
  if (PassHook(message) || !IsWindow(msg.hwnd)) return;
  if (TakesDialogKeys(*form) && IsDialogMessageW(form_window, &msg)) return;
  Deliver(msg);
}
