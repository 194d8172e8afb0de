// The keyboard and pointer grabs a stay-on-top borderless form holds while shown
// (platform-internal).
#pragma once

#include <X11/Xlib.h>

// Grabs are refused while a window is not yet viewable, so a keeper retries on a short timer
// until both are granted. The message box suspends every keeper while it needs the input.
class GrabKeeper {
 public:
  GrabKeeper() = default;
  ~GrabKeeper();
  GrabKeeper(const GrabKeeper&) = delete;
  GrabKeeper& operator=(const GrabKeeper&) = delete;

  void Start(Window window);
  // Releases the grabs and stops retrying.
  void Stop();
  bool Holding() const { return keyboard_ && pointer_; }
  bool HoldsKeyboard() const { return keyboard_; }
  bool HoldsPointer() const { return pointer_; }

  static void SuspendAll();
  static void ResumeAll();

 private:
  void Attempt();
  void Release();
  static void Retry(void* keeper);

  Window window_ = 0;
  bool keyboard_ = false;
  bool pointer_ = false;
};
