// The timers of the Wayland back end's loop.
#include "platform/wayland/timers.h"

#include <algorithm>

// Keeps the armed timers unsorted and searches them for the earliest due time whenever one is
// wanted. Each timer carries the number of the pass current when it was armed, by which a running
// pass tells its own timers from those its calls add.
void TimerList::Arm(Clock::time_point due, Call call, void* data) {
  timers_.push_back({due, call, data, pass_});
}

void TimerList::Disarm(Call call, void* data) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [&](const Timer& t) { return t.call == call && t.data == data; }),
                timers_.end());
}

std::optional<TimerList::Clock::time_point> TimerList::Next() const {
  if (timers_.empty()) return std::nullopt;
  return std::min_element(timers_.begin(), timers_.end(),
                          [](const Timer& a, const Timer& b) { return a.due < b.due; })
      ->due;
}

void TimerList::RunDue(Clock::time_point now) {
  // Timers armed so far carry at most 0 in the first pass; those its calls arm carry 1 and are
  // left.
  unsigned pass = pass_++;
  for (;;) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->pass <= pass && it->due <= now && (next == timers_.end() || it->due < next->due)) {
        next = it;
      }
    }
    if (next == timers_.end()) return;
    Timer timer = *next;
    // Erased before its call, which may arm or disarm timers and so invalidate the iterator.
    timers_.erase(next);
    timer.call(timer.data);
  }
}
