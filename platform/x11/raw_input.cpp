// Raw input from the X input extension made messages of the window that holds the screen.
#include "platform/x11/raw_input.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/XKBlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <vector>

#include "platform/loop.h"
#include "platform/messages.h"
#include "platform/x11/display.h"
#include "platform/x11/form_window.h"
#include "platform/x11/live_set.h"
#include "platform/x11/xscreen.h"

namespace {

// Raw events reach every client that selects them, grabs or not, from version 2.1 on.
constexpr int kMajor = 2;
constexpr int kMinor = 1;
// The buttons that end the saver: left, middle, right (the wheel's are 4 to 7).
constexpr int kLastButton = 3;

int opcode = -1;  // the extension's major opcode; 0 when the server has no usable one

bool ExtensionReady() {
  if (opcode >= 0) return opcode > 0;
  int event = 0, error = 0, major = kMajor, minor = kMinor;
  opcode = 0;
  if (XQueryExtension(XDisplay(), "XInputExtension", &opcode, &event, &error) &&
      XIQueryVersion(XDisplay(), &major, &minor) == Success &&
      (major > kMajor || (major == kMajor && minor >= kMinor))) {
    return true;
  }
  opcode = 0;
  return false;
}

void SelectRawEvents(bool wanted) {
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  if (wanted) {
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawMotion);
  }
  XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
  XISelectEvents(XDisplay(), XRoot(), &mask, 1);
}

}  // namespace

// The toolkit knows nothing of the extension's events: they are ours alone.
int DeliverRawEvent(void* event, void*) {
  auto& cookie = static_cast<XEvent*>(event)->xcookie;
  if (cookie.type != GenericEvent || cookie.extension != opcode) return 0;
  if (!XGetEventData(XDisplay(), &cookie)) return 1;
  const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
  int type = cookie.evtype, detail = raw->detail;
  XFreeEventData(XDisplay(), &cookie);
  std::vector<RawInputWatch*> watches = LiveSet<RawInputWatch>();  // a message may stop one
  for (RawInputWatch* watch : watches) {
    if (watch->window_) watch->Deliver(type, detail);
  }
  return 1;
}

RawInputWatch::~RawInputWatch() { Stop(); }

void RawInputWatch::Start(FormWindow& window) {
  Stop();
  if (!ExtensionReady()) return;
  window_ = &window;
  auto& watches = LiveSet<RawInputWatch>();
  watches.push_back(this);
  if (watches.size() > 1) return;
  SelectRawEvents(true);
  Fl::add_system_handler(DeliverRawEvent, nullptr);
}

void RawInputWatch::Stop() {
  if (!window_) return;
  window_ = nullptr;
  LeaveLiveSet(this);
  if (!LiveSet<RawInputWatch>().empty()) return;
  Fl::remove_system_handler(DeliverRawEvent);
  SelectRawEvents(false);
}

// As the window's own event would be: the held key's release dropped, the position in the
// window's coordinates.
void RawInputWatch::Deliver(int type, int detail) {
  FormWindow& window = *window_;
  bool keyboard = type == XI_RawKeyPress || type == XI_RawKeyRelease;
  if (keyboard ? window.grabs.HoldsKeyboard() : window.grabs.HoldsPointer()) return;
  if (!LoopCanDeliver()) return;
  auto code = static_cast<unsigned>(detail);
  EventDescription description;
  if (type == XI_RawKeyPress) {
    window.KeyPressed(code);
    description.kind = EventKind::KeyDown;
  } else if (type == XI_RawKeyRelease) {
    if (!window.TakeRelease(code)) return;
    description.kind = EventKind::KeyUp;
  } else if (type == XI_RawButtonPress) {
    if (detail < 1 || detail > kLastButton) return;
    description.kind = EventKind::ButtonDown;
    description.button = detail;
  } else {
    int x = 0, y = 0;
    RootPointer(x, y);
    description.kind = EventKind::Move;
    description.x = x - window.x();
    description.y = y - window.y();
  }
  if (keyboard) {
    description.key = static_cast<unsigned>(XkbKeycodeToKeysym(XDisplay(), code, 0, 0));
    description.alt = description.key == XK_Alt_L || description.key == XK_Alt_R;
  }
  MessageScope scope;
  TMsg msg = TranslateEvent(&window.Form(), description);
  PassHook(msg);
}
