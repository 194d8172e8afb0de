// Selecting the root window's structure events while someone listens, and handing them out.
#include "platform/x11/root_events.h"

#include <FL/Fl.H>

#include <vector>

#include "platform/x11/display.h"
#include "platform/x11/live_set.h"

namespace {

constexpr long kRootEvents = StructureNotifyMask | SubstructureNotifyMask;

// What this client had selected on the root before, given back when the last one stops.
long toolkit_mask = 0;

void SelectRootEvents(bool wanted) {
  Window root = XRoot();
  if (wanted) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(XDisplay(), root, &attributes);
    toolkit_mask = attributes.your_event_mask;
  }
  XSelectInput(XDisplay(), root, wanted ? toolkit_mask | kRootEvents : toolkit_mask);
}

}  // namespace

// The toolkit still handles every event: this only looks.
int DeliverRootEvent(void* event, void*) {
  const XEvent& xevent = *static_cast<const XEvent*>(event);
  if (xevent.xany.window != XRoot()) return 0;
  std::vector<RootListener*> listeners = LiveSet<RootListener>();  // one may stop as it runs
  for (RootListener* listener : listeners) {
    if (listener->listening_) listener->RootEvent(xevent);
  }
  return 0;
}

RootListener::~RootListener() { StopListening(); }

void RootListener::Listen() {
  if (listening_) return;
  listening_ = true;
  auto& listeners = LiveSet<RootListener>();
  listeners.push_back(this);
  if (listeners.size() > 1) return;
  SelectRootEvents(true);
  Fl::add_system_handler(DeliverRootEvent, nullptr);
}

void RootListener::StopListening() {
  if (!listening_) return;
  listening_ = false;
  LeaveLiveSet(this);
  if (!LiveSet<RootListener>().empty()) return;
  Fl::remove_system_handler(DeliverRootEvent);
  SelectRootEvents(false);
}
