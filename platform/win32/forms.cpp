// Forms' windows on Win32: made, shown, placed, activated, framed, hidden and hosted.
#include "platform/backend.h"
#include "platform/win32/form_window.h"
#include "platform/win32/handles.h"

namespace {

// The whole virtual screen, across every monitor.
RECT VirtualScreen() {
  int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
          top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// The work area of the monitor holding the pointer.
RECT PointerMonitorArea() {
  POINT pointer{};
  ::GetCursorPos(&pointer);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

DWORD StyleFor(TBorderStyle border, bool system_menu) {
  switch (border) {
    case bsNone: return WS_POPUP;
    case bsDialog: return WS_POPUP | WS_CAPTION | (system_menu ? WS_SYSMENU : 0);
    default: return WS_OVERLAPPEDWINDOW;
  }
}

HWND AsHandle(NativeWindowId window) { return reinterpret_cast<HWND>(window); }

// As the system's own modal dialogs do: the owner takes no input while the window is shown
// (a click on it goes nowhere, so it cannot start anything of ours again), and gets it back
// before the window hides, so that the system then activates the owner.
void HoldOwner(NativeWindow& window, HWND owner) {
  if (!owner || !IsWindow(owner)) return;
  EnableWindow(owner, FALSE);
  window.owner = owner;
  SetTimer(window.hwnd, kOwnerWatchTimer, kOwnerWatchMilliseconds, WatchOwner);
}

void ReleaseOwner(NativeWindow& window) {
  KillTimer(window.hwnd, kOwnerWatchTimer);
  if (window.owner) EnableWindow(window.owner, TRUE);
  window.owner = nullptr;
}

}  // namespace

namespace backend {

NativeWindow* NewFormWindow(TForm& form) {
  auto* window = new NativeWindow(form);
  window->hwnd = MakeFormWindow(form);
  if (!window->hwnd) {
    delete window;
    throw Exception("Unable to create a window");
  }
  return window;
}

NativeWidget* WindowWidget(NativeWindow& window) { return AsNative(window.hwnd); }

// A window the host took with its own is not there to destroy.
void DestroyFormWindow(NativeWindow* window) {
  KillTimer(window->hwnd, kHostWatchTimer);
  ReleaseOwner(*window);
  ForgetFormWindow(window->hwnd);
  if (!window->gone) DestroyWindow(window->hwnd);
  delete window;
}

bool FormWindowShown(NativeWindow& window) { return window.shown; }

void SetFormBorder(NativeWindow& window, TBorderStyle style, bool system_menu) {
  HWND hwnd = window.hwnd;
  LONG_PTR visible = GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE;
  SetWindowLongPtrW(hwnd, GWL_STYLE,
                    static_cast<LONG_PTR>(StyleFor(style, system_menu) | WS_CLIPCHILDREN) |
                        visible);
  LONG_PTR extended = WS_EX_CONTROLPARENT | (style == bsDialog ? WS_EX_DLGMODALFRAME : 0);
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, extended);
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The background is painted before this returns, so no late erase wipes out the first lines.
void ShowFormWindow(NativeWindow& window) {
  const TForm& form = window.form;
  HWND hwnd = window.hwnd;
  window.keys_down.clear();
  ++window.showings;
  window.shown = true;
  HWND owner = AsHandle(form.OwnerWindow());
  SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  HoldOwner(window, owner);
  HWND order = form.FormStyle() == fsStayOnTop ? HWND_TOPMOST : HWND_TOP;
  SetWindowPos(hwnd, order, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::ShowWindow(hwnd, form.WindowState() == wsMinimized ? SW_SHOWMINNOACTIVE : SW_SHOWNA);
  UpdateWindow(hwnd);
}

// The system keeps a topmost window on top, and a maximised one follows the display's changes
// through the window procedure.
void KeepFormWindow(NativeWindow&) {}

void HideFormWindow(NativeWindow& window) {
  window.shown = false;
  KillTimer(window.hwnd, kHostWatchTimer);
  ReleaseOwner(window);
  if (!window.gone) ::ShowWindow(window.hwnd, SW_HIDE);
}

void RestoreFormWindow(NativeWindow& window) {
  if (IsIconic(window.hwnd)) ::ShowWindow(window.hwnd, SW_RESTORE);
}

// The window moved with the form's bounds.
void PlaceFormWindow(NativeWindow&) {}

void MinimiseFormWindow(NativeWindow& window) { ::ShowWindow(window.hwnd, SW_MINIMIZE); }

void RaiseFormWindow(NativeWindow& window) {
  if (window.host) return;
  SetWindowPos(window.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void FocusFormWindow(NativeWindow& window) {
  SetForegroundWindow(window.hwnd);
  SetActiveWindow(window.hwnd);
}

void ClearFormWindow(NativeWindow& window) { InvalidateRect(window.hwnd, nullptr, TRUE); }

void ScreenRect(int& left, int& top, int& width, int& height) {
  RECT screen = VirtualScreen();
  left = screen.left;
  top = screen.top;
  width = screen.right - screen.left;
  height = screen.bottom - screen.top;
}

// A form's Left and Top are its window's, frame and all, which sits in the middle of the work
// area of the monitor holding the pointer.
void CentredPlace(NativeWindow& window, int& left, int& top) {
  RECT area = PointerMonitorArea();
  RECT outer{};
  GetWindowRect(window.hwnd, &outer);  // the frame around the client size, as styled now
  left = area.left + (area.right - area.left - (outer.right - outer.left)) / 2;
  top = area.top + (area.bottom - area.top - (outer.bottom - outer.top)) / 2;
}

HostWindowCheck CheckHostWindow(NativeWindowId window) {
  return IsWindow(AsHandle(window)) ? HostWindowCheck::Usable : HostWindowCheck::NoWindow;
}

// The form's window becomes a child of the host's, which takes all the input.
void PutInHost(NativeWindow& window, NativeWindowId host) {
  window.host = AsHandle(host);
  SetWindowLongPtrW(window.hwnd, GWL_STYLE, WS_CHILD | WS_CLIPSIBLINGS);
  SetWindowLongPtrW(window.hwnd, GWL_EXSTYLE, 0);
  SetParent(window.hwnd, window.host);
}

bool HostClientSize(NativeWindow& window, int& width, int& height) {
  RECT area{};
  if (!GetClientRect(window.host, &area)) return false;
  width = area.right;
  height = area.bottom;
  return true;
}

void ShowInHost(NativeWindow& window) {
  ++window.showings;
  window.shown = true;
  ::ShowWindow(window.hwnd, SW_SHOWNA);
  UpdateWindow(window.hwnd);
  SetTimer(window.hwnd, kHostWatchTimer, kHostWatchMilliseconds, WatchHost);
}

}  // namespace backend
