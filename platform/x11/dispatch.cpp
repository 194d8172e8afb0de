// Every toolkit event for one of our forms becomes a message: the hook first, then the window.
#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/x11/dispatch.h"

#include "platform/backend.h"
#include "platform/loop.h"
#include "platform/x11/form_window.h"
#include "platform/x11/xerrors.h"

namespace {

EventKind KindOf(int event) {
  switch (event) {
    case FL_MOVE:
    case FL_DRAG: return EventKind::Move;
    case FL_ENTER: return EventKind::Enter;
    case FL_LEAVE: return EventKind::Leave;
    case FL_PUSH: return EventKind::ButtonDown;
    case FL_RELEASE: return EventKind::ButtonUp;
    case FL_MOUSEWHEEL: return EventKind::Wheel;
    case FL_KEYDOWN: return EventKind::KeyDown;
    case FL_KEYUP: return EventKind::KeyUp;
    case FL_CLOSE: return EventKind::Close;
    default: return EventKind::Other;
  }
}

// The position is taken against where the window is now, as a program reading the message
// would see it, not where it was when the window system queued the event.
EventDescription Describe(int event, const Fl_Window& window) {
  EventDescription d;
  d.kind = KindOf(event);
  d.button = Fl::event_button();
  d.key = static_cast<unsigned>(Fl::event_key());
  d.alt = Fl::event_state(FL_ALT) || d.key == FL_Alt_L || d.key == FL_Alt_R;
  d.shift = Fl::event_state(FL_SHIFT) != 0;
  d.ctrl = Fl::event_state(FL_CTRL) != 0;
  d.left_held = Fl::event_state(FL_BUTTON1) != 0;
  d.middle_held = Fl::event_state(FL_BUTTON2) != 0;
  d.right_held = Fl::event_state(FL_BUTTON3) != 0;
  d.x = Fl::event_x_root() - window.x();
  d.y = Fl::event_y_root() - window.y();
  d.wheel_dx = Fl::event_dx();
  d.wheel_dy = Fl::event_dy();
  return d;
}

// A real move of the keyboard focus: not one that a grab makes, nor the focus following the
// pointer, nor one within the window.
bool IsFocusChange() {
  const XEvent* event = fl_xevent;
  if (!event || (event->type != FocusIn && event->type != FocusOut)) return false;
  const XFocusChangeEvent& focus = event->xfocus;
  return focus.mode != NotifyGrab && focus.mode != NotifyUngrab &&
         focus.detail != NotifyPointer && focus.detail != NotifyInferior;
}

// Focus events queue up while a form is shown, so one may be stale by the time it is read:
// whether the window holds the focus now decides.
bool HoldsFocus(const Fl_Window& window) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(fl_display, &focus, &revert);
  return focus == fl_xid(&window);
}

// Asked only where the form's activation would change: the focus a form takes as it is shown
// arrives when it is active already.
int HandleFocus(int event, TForm& form, Fl_Window* window) {
  int result = Fl::handle_(event, window);
  bool focus = event == FL_FOCUS;
  if (IsFocusChange() && form.Active() != focus && HoldsFocus(*window) == focus) {
    FormEvents::Activated(form, focus);
  }
  return result;
}

// A key that no control used comes back as a shortcut. FLTK would offer it first to the
// widget under the pointer, in whatever window that is (so Escape in one window could press
// another's Cancel button); here it goes only to the window the key was typed in, or to the
// modal box that holds the keyboard. Escape left over is the window's, as in FLTK.
int DeliverShortcut(Fl_Window* window) {
  Fl_Window* target = Fl::modal() ? Fl::modal() : window;
  Fl::e_number = FL_SHORTCUT;
  if (target->handle(FL_SHORTCUT)) return 1;
  if (Fl::event_key() == FL_Escape) target->do_callback();
  return 1;  // used or not, the key goes to no other window
}

// The X key code of the key event being handled, or 0 for an event that is none. Only a key
// event of the toolkit's has the X event behind it in fl_xevent: for the events the toolkit
// makes up (a move after its queue is drained), fl_xevent points at one that is gone.
unsigned KeyCode(int event) {
  if (event != FL_KEYDOWN && event != FL_KEYUP) return 0;
  const XEvent* x_event = fl_xevent;
  if (!x_event || (x_event->type != KeyPress && x_event->type != KeyRelease)) return 0;
  return x_event->xkey.keycode;
}

// Whether the window sees this key event: a release whose press the window did not see
// since it appeared (a key held as it was shown, such as the Enter that opened it) is dropped.
bool SeesKey(int event, FormWindow& window) {
  unsigned code = KeyCode(event);
  if (code == 0) return true;
  if (event == FL_KEYDOWN) {
    window.KeyPressed(code);
    return true;
  }
  return window.TakeRelease(code);
}

int DispatchEvent(int event, Fl_Window* window) {
  if (event == FL_SHORTCUT && window) return DeliverShortcut(window);
  auto* form_window = dynamic_cast<FormWindow*>(window);
  if (form_window && !SeesKey(event, *form_window)) return 1;
  if (!form_window || !LoopCanDeliver()) return Fl::handle_(event, window);
  TForm& form = form_window->Form();
  if (event == FL_FOCUS || event == FL_UNFOCUS) return HandleFocus(event, form, window);
  EventDescription description = Describe(event, *window);
  if (description.kind == EventKind::Other) return Fl::handle_(event, window);

  MessageScope scope;
  if (description.kind == EventKind::ButtonDown) FormEvents::Clicked(form);
  TMsg msg = TranslateEvent(&form, description);
  if (PassHook(msg) || !window->shown()) return 1;
  return Fl::handle_(event, window);
}

// Our own window destroyed by another client (its own end, not a child's): the toolkit would
// close it and make it again on the window that is gone. The form closes, and a later showing
// makes a new one. A window of ours that the program has hidden meanwhile is gone all the
// same: requests sent to it since fail.
int WindowDestroyed(void* event, void*) {
  const XEvent& x_event = *static_cast<const XEvent*>(event);
  if (x_event.type != DestroyNotify) return 0;
  const XDestroyWindowEvent& destroyed = x_event.xdestroywindow;
  if (destroyed.event != destroyed.window) return 0;
  IgnoreErrorsAbout(destroyed.window);
  auto* form_window = dynamic_cast<FormWindow*>(fl_find(destroyed.window));
  if (!form_window) return 0;
  FormEvents::Destroyed(form_window->Form());
  return 1;
}

}  // namespace

void InstallEventDispatch() {
  Fl::event_dispatch(DispatchEvent);
  Fl::add_system_handler(WindowDestroyed, nullptr);
}
