// Forms' windows on X11: made, shown, kept, placed, focused, framed and hidden.
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/x.H>

#include "platform/backend.h"
#include "platform/x11/cursor_state.h"
#include "platform/x11/display.h"
#include "platform/x11/form_window.h"
#include "platform/x11/host_site.h"
#include "platform/x11/identity.h"
#include "platform/x11/xerrors.h"
#include "platform/x11/xscreen.h"
#include "platform/x11/xwindow.h"

namespace {

// Sent just after the map request, in the same flush: the server may run a window manager's
// requests between ours, so nothing guarantees they come before it reads them, but in
// practice the server takes so short a batch whole. The toolkit names only the windows a
// window manager sees, and only those show an icon.
void DescribeWindow(FormWindow& window, Window xid) {
  const TForm& form = window.Form();
  SetWindowClass(xid);
  if (window.override()) {
    NameWindow(xid, window.label() ? window.label() : "");
  } else {
    SetWindowIcon(xid);
  }
  if (form.BorderStyle() == bsDialog) SetDialogHints(xid, form.HasSystemMenu());
  if (form.OwnerWindow()) XSetTransientForHint(XDisplay(), xid, form.OwnerWindow());
}

// Returns once the window really covers the screen, so that a pointer position handled
// after this is taken against 0,0 even when a window manager moved the window meanwhile. The
// server places a window out of any window manager's hands at once, in the order of the
// requests, with no hints to read or wait to make.
void PlaceMaximised(FormWindow& window) {
  const TForm& form = window.Form();
  Window xid = fl_xid(&window);
  if (window.override()) {
    XMoveResizeWindow(XDisplay(), xid, 0, 0, static_cast<unsigned>(form.Width()),
                      static_cast<unsigned>(form.Height()));
    return;
  }
  PlaceWindow(xid, 0, 0, form.Width(), form.Height());
  WaitUntilPlaced(xid, 0, 0, form.Width(), form.Height());
}

// Only the window follows: the form fires no event, so what was set up on activation (the
// flock's size) stays as it was.
void UpdateScreenFollow(FormWindow& window) {
  TForm& form = window.Form();
  if (form.WindowState() != wsMaximized || !window.shown()) {
    window.follow.Stop();
  } else {
    window.follow.Start(form.Width(), form.Height(), [&form] { FormEvents::ScreenChanged(form); });
  }
}

}  // namespace

namespace backend {

// The display is opened before the first window is made, so a missing one is reported
// plainly rather than by the toolkit. With no current group the window is a top-level one;
// the form sizes it before it is shown.
NativeWindow* NewFormWindow(TForm& form) {
  XDisplay();
  Fl_Group::current(nullptr);
  return new FormWindow(form, 0, 0, 1, 1);
}

NativeWidget* WindowWidget(NativeWindow& window) { return AsNative(&window); }

void DestroyFormWindow(NativeWindow* window) { delete &FormWindowOf(*window); }

bool FormWindowShown(NativeWindow& window) { return window.shown(); }

// Only a sizeable window lets the user resize it; FLTK then scales the controls with it.
void SetFormBorder(NativeWindow& window, TBorderStyle style, bool) {
  window.border(style != bsNone);
  window.resizable(style == bsSizeable ? &window : nullptr);
}

void ShowFormWindow(NativeWindow& native) {
  FormWindow& window = FormWindowOf(native);
  const TForm& form = window.Form();
  window.SetUnmanaged(form.HoldsScreen());
  window.show();
  Window xid = fl_xid(&window);
  DescribeWindow(window, xid);
  // Out of any window manager's hands, the window is viewable once the server has mapped it,
  // before it reads the next request.
  if (!window.override()) WaitUntilViewable(xid);
  ApplyCursorState(xid);
  if (form.WindowState() == wsMaximized) PlaceMaximised(window);
  if (form.FormStyle() == fsStayOnTop) RequestStayOnTop(xid);
}

void KeepFormWindow(NativeWindow& native) {
  FormWindow& window = FormWindowOf(native);
  const TForm& form = window.Form();
  if (form.WindowState() == wsMinimized) window.iconize();
  if (form.HoldsScreen()) {
    window.grabs.Start(fl_xid(&window));
    window.raw.Start(window);
    window.top.Start(fl_xid(&window));
  }
  UpdateScreenFollow(window);
}

// Requests already on their way to the window fail if another client destroyed it meanwhile.
void HideFormWindow(NativeWindow& native) {
  FormWindow& window = FormWindowOf(native);
  IgnoreErrorsAbout(fl_xid(&window));
  window.grabs.Stop();
  window.raw.Stop();
  window.top.Stop();
  window.follow.Stop();
  if (window.host) {
    window.host->Hide();
  } else {
    window.hide();
  }
}

void RestoreFormWindow(NativeWindow& window) {
  if (!window.visible()) window.show();
}

// Placed and sized explicitly: some setups move a window that asks for 0,0 alone.
void PlaceFormWindow(NativeWindow& native) {
  FormWindow& window = FormWindowOf(native);
  const TForm& form = window.Form();
  if (form.WindowState() == wsMaximized) {
    PlaceMaximised(window);
  } else {
    PlaceWindow(fl_xid(&window), form.Left(), form.Top(), form.Width(), form.Height());
  }
  UpdateScreenFollow(window);
}

void MinimiseFormWindow(NativeWindow& window) { window.iconize(); }

void RaiseFormWindow(NativeWindow& window) { XRaiseWindow(XDisplay(), fl_xid(&window)); }

// Out of any window manager's hands, a shown window is viewable.
void FocusFormWindow(NativeWindow& native) {
  FormWindow& window = FormWindowOf(native);
  FocusWindow(fl_xid(&window), window.override() != 0);
}

void ClearFormWindow(NativeWindow& window) { XClearWindow(XDisplay(), fl_xid(&window)); }

// The root window, which spans every monitor, asked for its size once.
void ScreenRect(int& left, int& top, int& width, int& height) {
  left = top = 0;
  RootSize(width, height);
}

void CentredPlace(NativeWindow& window, int& left, int& top) {
  const TForm& form = FormWindowOf(window).Form();
  CentreOnPointerMonitor(form.Width(), form.Height(), left, top);
}

}  // namespace backend
