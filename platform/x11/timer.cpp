// The window timer over FLTK's timeouts: a steady schedule of ticks, each delivered as a
// message of the loop.
#include "platform/timer.h"

#include <FL/Fl.H>

#include <algorithm>

#include "platform/application.h"
#include "platform/loop.h"

namespace {

// A tick that is due at once still waits for the events already read, so a slow handler
// cannot starve them.
constexpr double kLateTickDelay = 1e-4;

unsigned next_id = 1;

}  // namespace

TTimer::TTimer(TComponent* owner)
    : TComponent(owner), id_(next_id++), owner_form_(OwnerForm()) {
  Update();
}

TTimer::~TTimer() { Fl::remove_timeout(Expired, this); }

void TTimer::SetInterval(unsigned interval) {
  if (interval == interval_) return;
  interval_ = interval;
  armed_ = false;
  Fl::remove_timeout(Expired, this);
  Update();
}

// Starting counts a whole period from now.
void TTimer::Update() {
  bool running = enabled_ && interval_ > 0;
  if (running && !armed_) {
    due_ = Clock::now() + Period();
    Arm();
  } else if (!running && armed_) {
    armed_ = false;
    Fl::remove_timeout(Expired, this);
  }
}

void TTimer::Arm() {
  double delay = std::chrono::duration<double>(due_ - Clock::now()).count();
  armed_ = true;
  Fl::add_timeout(std::max(delay, kLateTickDelay), Expired, this);
}

void TTimer::Expired(void* timer) { static_cast<TTimer*>(timer)->Tick(); }

// The next tick is due a period after this one was; a late tick moves the schedule instead
// of being made up for.
void TTimer::Tick() {
  armed_ = false;
  // Not now (a message box is open, or a handler asked the loop for messages): a frame later.
  if (!LoopCanDeliver()) {
    armed_ = true;
    Fl::add_timeout(kFloorPeriodSeconds, Expired, this);
    return;
  }
  {
    MessageScope scope;
    TMsg msg{owner_form_, WM_TIMER, id_, 0};
    if (!PassHook(msg) && enabled_) Application.RunHandler([this] { Fire(OnTimer, this); });
  }
  if (armed_ || !enabled_ || interval_ == 0) return;
  due_ = std::max(due_ + Period(), Clock::now());
  Arm();
}
