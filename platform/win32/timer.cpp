// The window timer over SetTimer: periodic ticks of the system's timer, each delivered as a
// message of the loop.
#include "platform/timer.h"

#include <map>

#include "platform/application.h"
#include "platform/loop.h"
#include "platform/win32/win.h"

namespace {

// The interval of a timer that ticks once a display frame (see Arm).
constexpr UINT kFrameMilliseconds = 15;

unsigned next_id = 1;

// The timers by the id their ticks carry.
std::map<UINT_PTR, TTimer*>& Timers() {
  static auto* timers = new std::map<UINT_PTR, TTimer*>;
  return *timers;
}

// Ticks are addressed to a hidden window of ours: a message box's loop would drop the ticks
// of a timer of the thread's own.
HWND TimerWindow() {
  static HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
  return window;
}

}  // namespace

TTimer::TTimer(TComponent* owner)
    : TComponent(owner), id_(next_id++), owner_form_(OwnerForm()) {
  Timers()[id_] = this;
  Update();
}

TTimer::~TTimer() {
  if (armed_) KillTimer(TimerWindow(), id_);
  Timers().erase(id_);
}

void TTimer::SetInterval(unsigned interval) {
  if (interval == interval_) return;
  interval_ = interval;
  if (armed_) KillTimer(TimerWindow(), id_);
  armed_ = false;
  Update();
}

void TTimer::Update() {
  bool running = enabled_ && interval_ > 0;
  if (running && !armed_) {
    Arm();
  } else if (!running && armed_) {
    armed_ = false;
    KillTimer(TimerWindow(), id_);
  }
}

// The system rounds an interval up to its timer's granularity, 15.625 ms by default on
// Windows (1 ms under Wine), and never queues more than one tick. A frame's 16.7 ms would
// become two of those steps (32 ticks a second); 15 ms stays one step: 64 a second on
// Windows, 66.7 under Wine, the steadiest of the intervals measured there (16 and 17 ms gave
// 62.6 and 58.9 a second, with more spread).
void TTimer::Arm() {
  UINT period = interval_ <= 1000 * kFloorPeriodSeconds ? kFrameMilliseconds : interval_;
  armed_ = SetTimer(TimerWindow(), id_, period, [](HWND, UINT, UINT_PTR id, DWORD) {
             auto found = Timers().find(id);
             if (found != Timers().end()) Expired(found->second);
           }) != 0;
}

void TTimer::Expired(void* timer) { static_cast<TTimer*>(timer)->Tick(); }

// Not now (a message box is open, or a handler asked the loop for messages): the tick is
// skipped, and the next comes a period later.
void TTimer::Tick() {
  if (!LoopCanDeliver()) return;
  MessageScope scope;
  TMsg msg{owner_form_, WM_TIMER, id_, 0};
  if (!PassHook(msg) && enabled_) Application.RunHandler([this] { Fire(OnTimer, this); });
}
