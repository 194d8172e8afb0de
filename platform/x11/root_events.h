// The root window's structure events, for the parts of the layer that follow the screen
// while they need to (platform-internal).
#pragma once

#include <X11/Xlib.h>

// While at least one listener listens, the root's structure events (its own size, and its
// children appearing, moving and restacking) are selected on top of what the toolkit
// selects, and every one of them reaches each listener before the toolkit sees it.
class RootListener {
 public:
  RootListener() = default;
  RootListener(const RootListener&) = delete;
  RootListener& operator=(const RootListener&) = delete;

  void Listen();
  void StopListening();

 protected:
  ~RootListener();

 private:
  virtual void RootEvent(const XEvent& event) = 0;
  friend int DeliverRootEvent(void* event, void*);

  bool listening_ = false;
};
