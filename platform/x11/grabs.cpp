// Taking, retrying, releasing and suspending the input grabs of stay-on-top borderless forms.
#include "platform/x11/grabs.h"

#include <FL/Fl.H>

#include "platform/x11/display.h"
#include "platform/x11/live_set.h"

namespace {

// How soon a refused grab is tried again.
constexpr double kRetrySeconds = 0.02;

constexpr unsigned kPointerEvents =
    ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;

// Depth of nested suspensions: after two SuspendAll calls it is 2, the first ResumeAll leaves 1
// and does nothing, the second reaches 0 and tries the grabs again.
int suspended = 0;

}  // namespace

GrabKeeper::~GrabKeeper() { Stop(); }

void GrabKeeper::Start(Window window) {
  Stop();
  window_ = window;
  // Listed before the attempt: during a suspension Attempt returns without setting a timer, and
  // ResumeAll then finds this keeper only through the list.
  LiveSet<GrabKeeper>().push_back(this);
  Attempt();
}

void GrabKeeper::Stop() {
  if (!window_) return;
  Release();
  window_ = 0;
  LeaveLiveSet(this);
}

void GrabKeeper::SuspendAll() {
  if (suspended++ > 0) return;
  for (GrabKeeper* keeper : LiveSet<GrabKeeper>()) keeper->Release();
}

void GrabKeeper::ResumeAll() {
  if (--suspended > 0) return;
  for (GrabKeeper* keeper : LiveSet<GrabKeeper>()) keeper->Attempt();
}

void GrabKeeper::Attempt() {
  if (suspended > 0) return;
  Display* display = XDisplay();
  // A grab already held is not asked for again, so a retry seeks only the missing one.
  if (!keyboard_) {
    keyboard_ = XGrabKeyboard(display, window_, False, GrabModeAsync, GrabModeAsync,
                              CurrentTime) == GrabSuccess;
  }
  if (!pointer_) {
    pointer_ = XGrabPointer(display, window_, False, kPointerEvents, GrabModeAsync,
                            GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
  }
  if (!Holding()) Fl::add_timeout(kRetrySeconds, Retry, this);
}

void GrabKeeper::Release() {
  // A retry left pending would take the grabs back, or call a keeper already destroyed.
  Fl::remove_timeout(Retry, this);
  if (keyboard_) XUngrabKeyboard(XDisplay(), CurrentTime);
  if (pointer_) XUngrabPointer(XDisplay(), CurrentTime);
  keyboard_ = pointer_ = false;
}

void GrabKeeper::Retry(void* keeper) { static_cast<GrabKeeper*>(keeper)->Attempt(); }
