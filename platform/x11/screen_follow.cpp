// Following the root window's size for a form that covers it.
#include "platform/x11/screen_follow.h"

#include <utility>

#include "platform/x11/display.h"
#include "platform/x11/xscreen.h"

ScreenFollower::~ScreenFollower() { Stop(); }

void ScreenFollower::Start(int width, int height, std::function<void()> resized) {
  resized_ = std::move(resized);
  width_ = width;
  height_ = height;
  Listen();
}

void ScreenFollower::Stop() {
  StopListening();
  resized_ = nullptr;
}

void ScreenFollower::RootEvent(const XEvent& event) {
  if (event.type != ConfigureNotify || event.xconfigure.window != XRoot()) return;
  if (event.xconfigure.width == width_ && event.xconfigure.height == height_) return;
  width_ = event.xconfigure.width;
  height_ = event.xconfigure.height;
  ForgetRootSize();
  std::function<void()> resized = resized_;  // the call may stop this follower
  if (resized) resized();
}
