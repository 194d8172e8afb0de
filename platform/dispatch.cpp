// Every toolkit event for one of our forms becomes a message: the hook first, then the window.
#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/application.h"
#include "platform/form_window.h"
#include "platform/forms.h"
#include "platform/loop.h"

// What the window system does to a form on its own, without passing the message hook.
class FormDispatch {
 public:
  static void FocusChanged(TForm& form, bool focused) {
    if (focused) {
      form.MarkActive();
    } else {
      form.Deactivate();
    }
  }

  // A click on a form that is not active activates it and brings it to the front first.
  static void Clicked(TForm& form) {
    if (!form.Active()) form.BringToFront();
  }
};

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

int HandleFocus(int event, TForm& form, Fl_Window* window) {
  int result = Fl::handle_(event, window);
  if (IsFocusChange() && HoldsFocus(*window) == (event == FL_FOCUS)) {
    MessageScope scope;
    Application.RunHandler([&] { FormDispatch::FocusChanged(form, event == FL_FOCUS); });
  }
  return result;
}

int DispatchEvent(int event, Fl_Window* window) {
  auto* form_window = dynamic_cast<FormWindow*>(window);
  if (!form_window || !LoopCanDeliver()) return Fl::handle_(event, window);
  TForm& form = form_window->Form();
  if (event == FL_FOCUS || event == FL_UNFOCUS) return HandleFocus(event, form, window);
  EventDescription description = Describe(event, *window);
  if (description.kind == EventKind::Other) return Fl::handle_(event, window);

  MessageScope scope;
  if (description.kind == EventKind::ButtonDown) {
    Application.RunHandler([&form] { FormDispatch::Clicked(form); });
  }
  TMsg msg = TranslateEvent(&form, description);
  if (PassHook(msg) || !window->shown()) return 1;
  return Fl::handle_(event, window);
}

}  // namespace

void InstallEventDispatch() { Fl::event_dispatch(DispatchEvent); }
