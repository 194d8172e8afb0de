// The loop's timers: calls due at given times, in the order they fall due (platform-internal).
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

class TimerList {
 public:
  using Clock = std::chrono::steady_clock;
  using Call = void (*)(void*);

  // Room for the timers a run keeps, so that arming one each tick allocates nothing.
  TimerList() { timers_.reserve(kRoom); }

  // Calls call(data) once at `due`; the core never arms a pair that is armed already.
  void Arm(Clock::time_point due, Call call, void* data);
  void Disarm(Call call, void* data);
  // When the next timer falls due; none while none is armed.
  std::optional<Clock::time_point> Next() const;
  // Calls, earliest first, every timer due by `now` that was armed before this call: one
  // armed meanwhile waits for the next pass, after the events read by then.
  void RunDue(Clock::time_point now);

 private:
  static constexpr std::size_t kRoom = 16;
  struct Timer {
    Clock::time_point due;
    Call call;
    void* data;
    unsigned pass;  // the pass in which it was armed
  };
  std::vector<Timer> timers_;
  unsigned pass_ = 0;
};
