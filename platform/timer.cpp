// The window timer: a steady schedule of ticks, each delivered as a message of the loop, over
// the back end's one-shot timers.
#include "platform/timer.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/backend.h"
#include "platform/forms.h"
#include "platform/loop.h"

namespace {

unsigned next_id = 1;

}  // namespace

TTimer::TTimer(TComponent* owner)
    : TComponent(owner), id_(next_id++), owner_form_(OwnerForm()) {
  Update();
}

TTimer::~TTimer() { backend::DisarmTimer(Expired, this); }

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Update();
}

void TTimer::SetInterval(unsigned interval) {
  if (interval == interval_) return;
  interval_ = interval;
  armed_ = false;
  backend::DisarmTimer(Expired, this);
  Update();
}

void TTimer::SetProperty(const std::string& name, const TPropertyValue& value) {
  if (name == "Enabled") {
    SetEnabled(value.AsBool());
  } else if (name == "Interval") {
    SetInterval(static_cast<unsigned>(value.AsInt()));
  } else if (name == "OnTimer") {
    OnTimer = FindHandler(value.AsIdent());
  } else {
    TComponent::SetProperty(name, value);
  }
}

// Starting counts the interval itself from now: the floor spaces the ticks after the first,
// so a timer of 1 ms ticks as soon as the loop next waits.
void TTimer::Update() {
  bool running = enabled_ && interval_ > 0;
  if (running && !armed_) {
    due_ = Clock::now() + std::chrono::milliseconds(interval_);
    Arm();
  } else if (!running && armed_) {
    armed_ = false;
    backend::DisarmTimer(Expired, this);
  }
}

void TTimer::Arm() {
  armed_ = true;
  backend::ArmTimer(std::chrono::duration<double>(due_ - Clock::now()).count(), Expired, this);
}

void TTimer::Expired(void* timer) { static_cast<TTimer*>(timer)->Tick(); }

// The next tick is due a period after this one was; a late tick moves the schedule instead
// of being made up for.
void TTimer::Tick() {
  armed_ = false;
  // Not now (a message box is open, or a handler asked the loop for messages): a frame later.
  if (!LoopCanDeliver()) {
    armed_ = true;
    backend::ArmTimer(kFloorPeriodSeconds, Expired, this);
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

TTimer::Clock::duration TTimer::Period() const {
  double seconds = std::max(interval_ / 1000.0, kFloorPeriodSeconds);
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Looked up once: a component's owners never change.
TForm* TTimer::OwnerForm() const {
  for (TComponent* c = Owner(); c; c = c->Owner()) {
    if (auto* form = dynamic_cast<TForm*>(c)) return form;
  }
  return nullptr;
}
