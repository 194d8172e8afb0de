// Telling a maximised form that the screen changed size while it is shown (platform-internal).
#pragma once

#include <X11/Xlib.h>

#include <functional>

#include "platform/x11/root_events.h"

// Calls back, while started, each time the root window's size changes (a monitor added or
// removed through RandR), after the screen's size reads the new one.
class ScreenFollower : private RootListener {
 public:
  ScreenFollower() = default;
  ~ScreenFollower();

  // Follows from the root's size `width` x `height`, the one the caller has just applied, so
  // that starting asks the server nothing.
  void Start(int width, int height, std::function<void()> resized);
  void Stop();

 private:
  void RootEvent(const XEvent& event) override;

  std::function<void()> resized_;
  int width_ = 0, height_ = 0;
};
