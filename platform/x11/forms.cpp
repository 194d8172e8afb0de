// Forms on X11: their windows shown, hidden, placed, activated, framed and maximised.
#include "platform/forms.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/x.H>

#include "platform/loop.h"
#include "platform/x11/cursor_state.h"
#include "platform/x11/display.h"
#include "platform/x11/form_state.h"
#include "platform/x11/form_window.h"
#include "platform/x11/handles.h"
#include "platform/x11/identity.h"
#include "platform/x11/xscreen.h"
#include "platform/x11/xwindow.h"

namespace {

// Where and how large a form is until its layout says otherwise.
constexpr int kDefaultLeft = 0;
constexpr int kDefaultTop = 0;
constexpr int kDefaultWidth = 320;
constexpr int kDefaultHeight = 240;

// The display is opened before the first window is made, so a missing one is reported
// plainly rather than by the toolkit. With no current group the window is a top-level one.
FormWindow* NewWindow(TForm& form) {
  XDisplay();
  Fl_Group::current(nullptr);
  return new FormWindow(form, kDefaultLeft, kDefaultTop, kDefaultWidth, kDefaultHeight);
}

// Gives the form the whole screen, asking the server for its size once.
void CoverScreen(TForm& form) {
  int width = 0, height = 0;
  RootSize(width, height);
  form.SetBounds(0, 0, width, height);
}

}  // namespace

TForm::TForm(TComponent* owner)
    : TWinControl(owner, nullptr),
      window_(NewWindow(*this)),
      native_(std::make_unique<NativeFormState>()),
      canvas_(*window_) {
  AttachWidget(AsNative(window_));
  SetBounds(kDefaultLeft, kDefaultTop, kDefaultWidth, kDefaultHeight);
  SetBorderStyle(border_style_);
}

// The controls delete their widgets while the window still holds them; TControl then deletes
// the window.
TForm::~TForm() {
  DestroyComponents();
  native_->grabs.Stop();
  native_->top.Stop();
  native_->follow.Stop();
  ForgetActivation(this);
  FormGone(this);
}


void TForm::Hide() {
  if (!Visible()) return;
  Fire(OnHide, this);
  native_->grabs.Stop();
  native_->top.Stop();
  native_->follow.Stop();
  bool was_active = Active();
  Deactivate();
  if (native_->host) {
    native_->host->Hide();
  } else {
    window_->hide();
  }
  if (was_active) ActivateNext();
}

void TForm::BringToFront() {
  if (!window_->shown()) return;
  XRaiseWindow(XDisplay(), fl_xid(window_));
  if (!Active()) Activate();  // Show has just activated it: no second focus round trip
}

bool TForm::Visible() const { return window_->shown(); }

void TForm::ShowWindow() {
  if (Visible()) return;
  Fire(OnShow, this);
  if (native_->host) {
    native_->host->Show();
    return;
  }
  PlaceForShowing();
  FormWindowOf(*window_).SetUnmanaged(HoldsScreen());
  window_->show();
  Window xid = fl_xid(window_);
  DescribeWindow(xid);
  WaitUntilViewable(xid);
  ApplyCursorState(xid);
  if (window_state_ == wsMaximized) PlaceMaximised(xid);
  if (form_style_ == fsStayOnTop) RequestStayOnTop(xid);
  SelectFirst();
  Activate();
  if (window_state_ == wsMinimized) window_->iconize();
  if (HoldsScreen()) {
    native_->grabs.Start(xid);
    native_->top.Start(xid);
  }
  UpdateScreenFollow();
}

// Sent just after the map request, in the same flush: the server may run a window manager's
// requests between ours, so nothing guarantees they come before it reads them, but in
// practice the server takes so short a batch whole. The toolkit names only the windows a
// window manager sees, and only those show an icon.
void TForm::DescribeWindow(unsigned long xid) {
  SetWindowClass(xid);
  if (window_->override()) {
    NameWindow(xid, Caption());
  } else {
    SetWindowIcon(xid);
  }
  if (border_style_ == bsDialog) SetDialogHints(xid, system_menu_);
  if (native_->owner) XSetTransientForHint(XDisplay(), xid, native_->owner);
}

// A maximised form covers the screen; a centred one sits on the monitor holding the pointer.
void TForm::PlaceForShowing() {
  if (window_state_ == wsMaximized) {
    CoverScreen(*this);
  } else if (position_ == poScreenCenter) {
    int x = 0, y = 0;
    CentreOnPointerMonitor(Width(), Height(), x, y);
    SetBounds(x, y, Width(), Height());
  }
}

// Placed and sized explicitly: some setups move a window that asks for 0,0 alone.
void TForm::ApplyWindowState() {
  if (native_->host) {
    if (window_state_ == wsMaximized) native_->host->Cover();
    return;
  }
  if (window_state_ == wsMinimized) {
    if (window_->shown()) window_->iconize();
    return;
  }
  if (window_state_ == wsMaximized) {
    CoverScreen(*this);
  } else {
    SetBounds(normal_left_, normal_top_, normal_width_, normal_height_);
  }
  if (!window_->shown()) return;
  if (!window_->visible()) window_->show();
  if (window_state_ == wsMaximized) {
    PlaceMaximised(fl_xid(window_));
  } else {
    PlaceWindow(fl_xid(window_), Left(), Top(), Width(), Height());
  }
  UpdateScreenFollow();
}

// Only the window follows: the form fires no event, so what was set up on activation (the
// flock's size) stays as it was.
void TForm::UpdateScreenFollow() {
  if (window_state_ != wsMaximized || !window_->shown()) {
    native_->follow.Stop();
  } else {
    native_->follow.Start(Width(), Height(), [this] {
      if (Visible() && window_state_ == wsMaximized) ApplyWindowState();
    });
  }
}

// Returns once the window really covers the screen, so that a pointer position handled
// after this is taken against 0,0 even when a window manager moved the window meanwhile.
void TForm::PlaceMaximised(unsigned long xid) {
  PlaceWindow(xid, 0, 0, Width(), Height());
  WaitUntilPlaced(xid, 0, 0, Width(), Height());
}

void TForm::Activate() {
  if (!window_->shown()) return;
  FocusWindow(fl_xid(window_));
  MarkActive();
}

// Only a sizeable form lets the user resize it; FLTK then scales the controls with it.
void TForm::SetBorderStyle(TBorderStyle style) {
  border_style_ = style;
  window_->border(style != bsNone);
  window_->resizable(style == bsSizeable ? window_ : nullptr);
}

void TForm::SetCaption(const std::string& caption) {
  TWinControl::SetCaption(caption);
  window_->copy_label(caption.c_str());
}

void TForm::SetOwnerWindow(unsigned long window) { native_->owner = window; }
