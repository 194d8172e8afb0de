// Forms on Win32: their windows shown, hidden, placed, activated, framed, maximised and hosted.
#include "platform/forms.h"

#include "platform/loop.h"
#include "platform/win32/form_dispatch.h"
#include "platform/win32/form_state.h"
#include "platform/win32/form_window.h"
#include "platform/win32/handles.h"

namespace {

// Where and how large a form is until its layout says otherwise.
constexpr int kDefaultLeft = 0;
constexpr int kDefaultTop = 0;
constexpr int kDefaultWidth = 320;
constexpr int kDefaultHeight = 240;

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

}  // namespace

TForm::TForm(TComponent* owner)
    : TWinControl(owner, nullptr),
      window_(new NativeWindow),
      native_(std::make_unique<NativeFormState>()),
      canvas_(*window_) {
  window_->hwnd = NewFormWindow(*this);
  if (!window_->hwnd) throw Exception("Unable to create a window");
  AttachWidget(AsNative(window_->hwnd));
  SetBounds(kDefaultLeft, kDefaultTop, kDefaultWidth, kDefaultHeight);
  SetBorderStyle(border_style_);
}

// The controls destroy their windows while the form's still holds them; TControl then
// destroys the form's window, no longer tied to the form.
TForm::~TForm() {
  DestroyComponents();
  ForgetFormWindow(window_->hwnd);
  ForgetActivation(this);
  FormGone(this);
  delete window_;
}

void TForm::Hide() {
  if (!Visible()) return;
  Fire(OnHide, this);
  bool was_active = Active();
  Deactivate();
  window_->shown = false;
  KillTimer(window_->hwnd, kHostWatchTimer);
  ::ShowWindow(window_->hwnd, SW_HIDE);
  if (was_active) ActivateNext();
}

void TForm::BringToFront() {
  if (!Visible()) return;
  if (!native_->host) {
    SetWindowPos(window_->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  if (!Active()) Activate();
}

bool TForm::Visible() const { return window_->shown; }

// The background is painted before Show returns, so no late erase wipes out the first lines.
void TForm::ShowWindow() {
  if (Visible()) return;
  Fire(OnShow, this);
  HWND hwnd = window_->hwnd;
  native_->keys_down.clear();
  ++window_->showings;
  window_->shown = true;
  if (native_->host) {
    ::ShowWindow(hwnd, SW_SHOWNA);
    UpdateWindow(hwnd);
    SetTimer(hwnd, kHostWatchTimer, kHostWatchMilliseconds, FormDispatch::HostWatch);
    MarkActive();  // a hosted form never takes the focus
    return;
  }
  SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(native_->owner));
  SetBorderStyle(border_style_);  // with the border icons the layout gave after the style
  PlaceForShowing();
  HWND order = form_style_ == fsStayOnTop ? HWND_TOPMOST : HWND_TOP;
  SetWindowPos(hwnd, order, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::ShowWindow(hwnd, window_state_ == wsMinimized ? SW_SHOWMINNOACTIVE : SW_SHOWNA);
  UpdateWindow(hwnd);
  Activate();
  SelectFirst();
}

// A maximised form covers the screen; a centred one's window, frame and all, sits in the middle
// of the work area of the monitor holding the pointer.
void TForm::PlaceForShowing() {
  if (window_state_ == wsMaximized) {
    RECT screen = VirtualScreen();
    SetBounds(screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top);
  } else if (position_ == poScreenCenter) {
    RECT area = PointerMonitorArea();
    RECT outer{};
    GetWindowRect(window_->hwnd, &outer);  // the frame around the client size, as styled now
    SetBounds(area.left + (area.right - area.left - (outer.right - outer.left)) / 2,
              area.top + (area.bottom - area.top - (outer.bottom - outer.top)) / 2, Width(),
              Height());
  }
}

// A hosted form covers its host's client area; a form of its own the screen.
void TForm::ApplyWindowState() {
  HWND hwnd = window_->hwnd;
  if (native_->host) {
    RECT area{};
    if (window_state_ == wsMaximized && GetClientRect(native_->host, &area) &&
        (area.right != Width() || area.bottom != Height() || Left() != 0 || Top() != 0)) {
      SetBounds(0, 0, area.right, area.bottom);
    }
    return;
  }
  if (window_state_ == wsMinimized) {
    if (Visible()) ::ShowWindow(hwnd, SW_MINIMIZE);
    return;
  }
  if (Visible() && IsIconic(hwnd)) ::ShowWindow(hwnd, SW_RESTORE);
  if (window_state_ == wsMaximized) {
    PlaceForShowing();
  } else {
    SetBounds(normal_left_, normal_top_, normal_width_, normal_height_);
  }
}

void TForm::Activate() {
  if (!Visible()) return;
  if (!native_->host) {
    SetForegroundWindow(window_->hwnd);
    SetActiveWindow(window_->hwnd);
  }
  MarkActive();
}

// Only a sizeable form lets the user resize it. The client area keeps its size.
void TForm::SetBorderStyle(TBorderStyle style) {
  border_style_ = style;
  if (native_->host) return;
  HWND hwnd = window_->hwnd;
  LONG_PTR visible = GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE;
  SetWindowLongPtrW(hwnd, GWL_STYLE,
                    static_cast<LONG_PTR>(StyleFor(style, system_menu_) | WS_CLIPCHILDREN) |
                        visible);
  LONG_PTR extended = WS_EX_CONTROLPARENT | (style == bsDialog ? WS_EX_DLGMODALFRAME : 0);
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, extended);
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetBounds(Left(), Top(), Width(), Height());
}

void TForm::SetCaption(const std::string& caption) { TWinControl::SetCaption(caption); }

// The form's window becomes a child of the host's, which takes all the input.
void TForm::SetParentWindow(unsigned long window) {
  HWND hwnd = window_->hwnd;
  native_->host = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(window));
  SetWindowLongPtrW(hwnd, GWL_STYLE, WS_CHILD | WS_CLIPSIBLINGS);
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, 0);
  SetParent(hwnd, native_->host);
  SetBounds(0, 0, Width(), Height());
}

unsigned long TForm::ParentWindow() const {
  return static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(native_->host));
}

void TForm::SetOwnerWindow(unsigned long window) {
  native_->owner = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(window));
}
