// The forms' window class and procedure: painting, closing, activation, the cursor, the
// default and cancel buttons and a hosted form's watch on its host.
#include "platform/win32/form_window.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/win32/cursor_state.h"
#include "platform/win32/dpi.h"
#include "platform/win32/handles.h"
#include "platform/win32/look.h"
#include "platform/win32/relay.h"
#include "platform/win32/resource_ids.h"

namespace {

constexpr const wchar_t* kFormClass = L"flitt_ss.form";
constexpr const wchar_t* kFormProperty = L"flitt_ss.form";

TForm* FormProperty(HWND window) { return static_cast<TForm*>(GetPropW(window, kFormProperty)); }

bool Handle(TForm& form, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
            LRESULT& result);

LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetPropW(window, kFormProperty, reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
  }
  TForm* form = FormProperty(window);
  LRESULT result = 0;
  if (form && (RelayToChild(message, wParam, lParam, result) ||
               Handle(*form, window, message, wParam, lParam, result))) {
    return result;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// No CS_DBLCLKS: a second click stays a button press, which ends the saver like the first.
ATOM FormClass() {
  static ATOM atom = [] {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = FormWindowProc;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hIcon = LoadIconW(type.hInstance, MAKEINTRESOURCEW(FLITT_ICON));
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.lpszClassName = kFormClass;
    return RegisterClassExW(&type);
  }();
  return atom;
}

void PaintBackground(const TForm& form, HWND window, HDC dc) {
  RECT area;
  GetClientRect(window, &area);
  FillRect(dc, &area, BrushOf(form.Color()));
}

// The sink of the button with the role presses it, as a click would.
void PressButtonWithRole(HWND window, ButtonRole role) {
  HWND button = ButtonWithRole(window, role);
  if (ControlSink* sink = SinkOf(button)) sink->Command(BN_CLICKED);
}

bool IsInputMessage(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

// The system activating the form, or another window: the form keeps the control that had the
// focus, which the default handling would give to the form's own window.
void Activated(TForm& form, HWND window, bool active) {
  HWND& last = form.Window().last_focus;
  if (!active) {
    HWND focus = GetFocus();
    last = focus && IsChild(window, focus) ? focus : nullptr;
  } else if (last && IsChild(window, last) && IsWindowEnabled(last)) {
    SetFocus(last);
  } else if (!IsChild(window, GetFocus())) {
    SetFocus(window);
  }
  FormEvents::Activated(form, active);
}

// Only top-level windows hear that the user chose other colours (the system then draws every
// window again); the common controls, the spin edits' arrows, keep theirs until told.
BOOL CALLBACK PassColoursChange(HWND child, LPARAM) {
  SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
  return TRUE;
}

// The host's window going takes ours with it: the window is gone before the form.
void HostGone(TForm& form) {
  form.Window().gone = true;
  FormEvents::HostGone(form);
}

bool Handle(TForm& form, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
            LRESULT& result) {
  bool hosted = form.ParentWindow() != 0;
  result = 0;
  switch (message) {
    case WM_ERASEBKGND:
      PaintBackground(form, window, reinterpret_cast<HDC>(wParam));
      result = 1;
      return true;
    case WM_CLOSE:
      FormEvents::CloseRequested(form);
      return true;
    case WM_ACTIVATE:
      if (hosted) return false;
      Activated(form, window, LOWORD(wParam) != WA_INACTIVE);
      return true;
    case WM_MOUSEACTIVATE:
      if (!hosted) return false;
      result = MA_NOACTIVATE;
      return true;
    case WM_SETCURSOR:
      if (hosted || !form.HoldsScreen() || !CursorHidden()) return false;
      SetCursor(nullptr);
      result = TRUE;
      return true;
    case DM_GETDEFID: {
      HWND button = ButtonWithRole(window, ButtonRole::Default);
      if (button) result = MAKELRESULT(GetDlgCtrlID(button), DC_HASDEFID);
      return true;
    }
    case WM_COMMAND:
      if (lParam != 0 || (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)) return false;
      PressButtonWithRole(window, LOWORD(wParam) == IDOK ? ButtonRole::Default : ButtonRole::Cancel);
      return true;
    case WM_DISPLAYCHANGE:
      FormEvents::ScreenChanged(form);
      return false;
    case WM_SYSCOLORCHANGE:
      EnumChildWindows(window, PassColoursChange, 0);
      return false;
    case WM_DPICHANGED: {
      // The window is on a monitor of another DPI; the system suggests its new place.
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      FormEvents::DpiChanged(form, LOWORD(wParam), suggested.left, suggested.top);
      return true;
    }
    case WM_SYSCOMMAND:
      // A saver on the screen is not started again over itself.
      return form.HoldsScreen() && (wParam & 0xFFF0) == SC_SCREENSAVE;
    case WM_NCDESTROY:
      // Only a host destroys the form's window while the form is there.
      HostGone(form);
      return false;
    default:
      return false;
  }
}

}  // namespace

HWND MakeFormWindow(TForm& form) {
  return CreateWindowExW(WS_EX_CONTROLPARENT, reinterpret_cast<LPCWSTR>(FormClass()), L"",
                         WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0, nullptr, nullptr,
                         GetModuleHandleW(nullptr), &form);
}

void ForgetFormWindow(HWND window) { RemovePropW(window, kFormProperty); }

// Up the chain of parents, which ends at the desktop (or, for a message-only window, at the
// root of those).
TForm* FormOf(HWND window) {
  HWND desktop = GetDesktopWindow();
  for (HWND w = window; w && w != desktop;) {
    if (TForm* form = FormProperty(w)) return form;
    HWND parent = GetAncestor(w, GA_PARENT);
    if (parent == w) break;
    w = parent;
  }
  return nullptr;
}

bool IsFormWindow(HWND window) { return FormProperty(window) != nullptr; }

void PlaceWindow(HWND window, int left, int top, int width, int height) {
  LONG style = GetWindowLongW(window, GWL_STYLE);
  if (IsFormWindow(window) && !(style & WS_CHILD)) {
    RECT outer{left, top, left + width, top + height};
    AddFrame(window, outer, static_cast<DWORD>(style),
             static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
    // The frame grows outwards from the client area's size, the window stays at left, top.
    width = outer.right - outer.left;
    height = outer.bottom - outer.top;
  }
  SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

COLORREF ColorRef(TColor color) {
  if (IsSystemColour(color)) return GetSysColor(SystemColourIndex(color));
  return static_cast<COLORREF>(color & 0xFFFFFF);
}

bool FormSees(TForm& form, const MSG& msg) {
  if (form.ParentWindow()) return !IsInputMessage(msg.message);
  auto& keys = form.Window().keys_down;
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (std::find(keys.begin(), keys.end(), msg.wParam) == keys.end()) keys.push_back(msg.wParam);
      return true;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      auto seen = std::find(keys.begin(), keys.end(), msg.wParam);
      if (seen == keys.end()) return false;
      keys.erase(seen);
      return true;
    }
    default:
      return true;
  }
}

bool TakesDialogKeys(const TForm& form) { return !form.ParentWindow() && !form.HoldsScreen(); }

// The host's window going takes ours with it, which ends the run; a host that changes size
// is covered again.
void CALLBACK WatchHost(HWND window, UINT, UINT_PTR, DWORD) {
  TForm* form = FormOf(window);
  if (!form) return;
  if (!IsWindow(form->Window().host)) {
    HostGone(*form);
  } else {
    FormEvents::HostResized(*form);
  }
}

// The owner gone leaves no one to give the input back to.
void CALLBACK WatchOwner(HWND window, UINT, UINT_PTR, DWORD) {
  TForm* form = FormOf(window);
  if (!form || !form->Window().owner || IsWindow(form->Window().owner)) return;
  KillTimer(window, kOwnerWatchTimer);
  form->Window().owner = nullptr;
  FormEvents::OwnerGone(*form);
}
