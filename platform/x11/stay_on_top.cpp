// Raising the screen-holding windows again when other top-level windows cover them.
#include "platform/x11/stay_on_top.h"

#include <FL/Fl.H>

#include "platform/timer.h"
#include "platform/x11/display.h"
#include "platform/x11/live_set.h"
#include "platform/x11/xwindow.h"

namespace {

Window keep_below = None;

// The window whose stacking a window event is about, for the events that change what lies
// above what.
Window Moved(const XEvent& event) {
  switch (event.type) {
    case MapNotify: return event.xmap.window;
    case ConfigureNotify: return event.xconfigure.window;
    case CirculateNotify: return event.xcirculate.window;
    case ReparentNotify: return event.xreparent.window;
    default: return None;
  }
}

// The child of the root that holds the window: its window manager's frame, or itself.
Window TopLevelOf(Window window) {
  Window root = None, parent = None, *children = nullptr;
  unsigned count = 0;
  while (XQueryTree(XDisplay(), window, &root, &parent, &children, &count)) {
    if (children) XFree(children);
    if (parent == root || parent == None) return window;
    window = parent;
  }
  return None;
}

}  // namespace

TopKeeper::~TopKeeper() { Stop(); }

void TopKeeper::Start(Window window) {
  Stop();
  window_ = window;
  LiveSet<TopKeeper>().push_back(this);
  Listen();
  if (keep_below != None) Restack();
}

void TopKeeper::Stop() {
  if (window_ == None) return;
  StopListening();
  Fl::remove_timeout(ScheduledRestack, this);
  scheduled_ = false;
  window_ = None;
  LeaveLiveSet(this);
}

Window TopKeeper::KeepBelow(Window window) {
  Window previous = keep_below;
  keep_below = window;
  for (TopKeeper* keeper : LiveSet<TopKeeper>()) keeper->Restack();
  return previous;
}

void TopKeeper::RootEvent(const XEvent& event) {
  Window moved = Moved(event);
  if (moved != None && moved != window_ && moved != XRoot()) Schedule();
}

void TopKeeper::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  Fl::add_timeout(TTimer::kFloorPeriodSeconds, ScheduledRestack, this);
}

void TopKeeper::ScheduledRestack(void* keeper) {
  auto* self = static_cast<TopKeeper*>(keeper);
  self->scheduled_ = false;
  self->Restack();
}

// Our window is a child of the root that no window manager redirects, so the server does
// this at once. A message box not yet framed is no sibling: its framing restacks again.
void TopKeeper::Restack() {
  if (keep_below == None) {
    XRaiseWindow(XDisplay(), window_);
  } else {
    XErrorTrap trap;
    XWindowChanges changes{};
    changes.sibling = TopLevelOf(keep_below);
    changes.stack_mode = Below;
    XConfigureWindow(XDisplay(), window_, CWSibling | CWStackMode, &changes);
  }
  XFlush(XDisplay());
}
