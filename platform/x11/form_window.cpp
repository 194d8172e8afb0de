// The form's window: paint as a message, close through the form, Escape ignored.
#include "platform/x11/form_window.h"

#include <FL/Fl.H>

#include "platform/backend.h"
#include "platform/loop.h"
#include "platform/x11/host_site.h"

namespace {

void CloseRequested(Fl_Widget*, void* data) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  FormEvents::CloseRequested(*static_cast<TForm*>(data));
}

}  // namespace

FormWindow::FormWindow(TForm& form, int x, int y, int width, int height)
    : NativeWindow(x, y, width, height), form_(form) {
  end();
  callback(CloseRequested, &form);
}

// The keepers let go before the window goes.
FormWindow::~FormWindow() {
  grabs.Stop();
  raw.Stop();
  top.Stop();
  follow.Stop();
}

void FormWindow::SetUnmanaged(bool unmanaged) {
  if (unmanaged) {
    set_override();
  } else {
    clear_flag(OVERRIDE);
  }
}

// Showing a hidden window starts its key record afresh; a shown one is only raised. A window
// made now takes its colour as the background the server paints.
void FormWindow::show() {
  if (!shown() || !visible()) keys_down_.reset();
  if (!shown()) made_color_ = color();
  Fl_Window::show();
}

void FormWindow::KeyPressed(unsigned code) {
  if (code < kKeyCodes) keys_down_.set(code);
}

bool FormWindow::TakeRelease(unsigned code) {
  if (code >= kKeyCodes || !keys_down_.test(code)) return false;
  keys_down_.reset(code);
  return true;
}

// An expose repaints only the background (and the controls); the canvas keeps no picture.
// The server has already painted the exposed part in the colour the window was made with, so
// a window with no controls, still of that colour, needs no painting of its own, and the
// paint pass for an expose handled as a tick draws (those of the window's showing, say) leaves
// the tick's lines alone.
void FormWindow::draw() {
  if (LoopCanDeliver()) {
    MessageScope scope;
    TMsg msg{&form_, WM_PAINT, 0, 0};
    if (PassHook(msg)) return;
  }
  if (children() == 0 && color() == made_color_) return;
  Fl_Window::draw();
}
