// Keeping a screen-holding window above every other top-level window while it is shown
// (platform-internal).
#pragma once

#include <X11/Xlib.h>

#include "platform/x11/root_events.h"

// A window that is not managed by a window manager stays where it is put in the stacking
// order, so the keeper watches the root: when any other top-level window appears or is
// restacked, it raises its own window again, one frame later and at most once a frame, so a
// window that keeps raising itself costs a raise per frame and no more.
class TopKeeper : private RootListener {
 public:
  TopKeeper() = default;
  ~TopKeeper();

  void Start(Window window);
  void Stop();

  // While a window of ours that must be seen (the message box) is shown, every keeper keeps
  // its window just below that one's top-level window instead of on top; None ends that.
  // Returns the window kept below before.
  static Window KeepBelow(Window window);

 private:
  void RootEvent(const XEvent& event) override;
  void Schedule();
  void Restack();
  static void ScheduledRestack(void* keeper);

  Window window_ = None;
  bool scheduled_ = false;
};
