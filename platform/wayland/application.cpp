// The Wayland back end's loop: one poll on the compositor's connection, the signals' pipe and
// the timers; posted messages and timers as due times.
#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "platform/backend.h"
#include "platform/posix/program_signals.h"
#include "platform/posix/signal_pipe.h"
#include "platform/wayland/connection.h"
#include "platform/wayland/cover.h"
#include "platform/wayland/timers.h"
#include "platform/wayland/wait.h"

namespace {

using Clock = TimerList::Clock;

// After one posted message the next waits for the events already read, so events and posted
// messages take turns.
constexpr double kPostedTurn = 1e-6;
// How often posted messages that cannot be delivered yet look again.
constexpr double kRecheckSeconds = 0.02;
// While a timer falls due within this, the compositor's events wait for it: they are read as
// the timer wakes the loop, not each in a wake-up of its own. The saver ticks each frame, and
// the compositor's frame callbacks and buffer releases come between its ticks; input waits
// at most a frame.
constexpr auto kEventsWaitForTimer = std::chrono::milliseconds(20);

TimerList& Timers() {
  static TimerList timers;
  return timers;
}

Clock::time_point After(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(std::max(seconds, 0.0)));
}

// Waits while the socket is full, so every request is sent before the loop waits.
void Flush(wl_display* display) {
  while (wl_display_flush(display) < 0) {
    if (errno != EAGAIN) ConnectionLost();
    pollfd out{wl_display_get_fd(display), POLLOUT, 0};
    poll(&out, 1, -1);
  }
}

timespec Until(Clock::time_point deadline) {
  auto left = std::max(deadline - Clock::now(), Clock::duration::zero());
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
  return {static_cast<time_t>(seconds.count()),
          static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
}

// What a tick drew is committed right after it, before the next tick can draw: by then the
// compositor has let go of the buffer committed before.
void Present() {
  if (Cover* cover = Cover::Existing()) cover->Present();
}

}  // namespace

void WaitUntil(Clock::time_point deadline) {
  wl_display* display = Display();
  Present();
  bool dispatched = false;
  while (wl_display_prepare_read(display) != 0) {
    dispatched = Checked(wl_display_dispatch_pending(display)) > 0 || dispatched;
  }
  Flush(display);
  Clock::time_point now = Clock::now();
  std::optional<Clock::time_point> next = Timers().Next();
  if (next && *next < deadline) deadline = *next;
  if (dispatched) deadline = now;
  bool forever = deadline == Clock::time_point::max();
  bool watch_display = forever || deadline - now > kEventsWaitForTimer;
  pollfd fds[] = {{SignalPipe(), POLLIN, 0}, {wl_display_get_fd(display), POLLIN, 0}};
  timespec timeout = forever ? timespec{} : Until(deadline);
  int ready = ppoll(fds, watch_display ? 2 : 1, forever ? nullptr : &timeout, nullptr);
  if (!watch_display) poll(&fds[1], 1, 0);
  if (fds[1].revents) {
    Checked(wl_display_read_events(display));
  } else {
    wl_display_cancel_read(display);
  }
  Checked(wl_display_dispatch_pending(display));
  if (ready > 0 && (fds[0].revents & POLLIN)) HandleCaughtSignals();
  Timers().RunDue(Clock::now());
  Present();
}

namespace backend {

void StartApplication() { WatchProgramSignals(); }

std::string ProgramName() { return program_invocation_short_name; }

bool WaitForMessages() {
  WaitUntil(Clock::time_point::max());
  return true;
}

void HandleArrivedMessages() { WaitUntil(Clock::now()); }

void SendRequests() {
  Present();
  Flush(Display());
}

// A pass of the loop ends after the handlers it ran.
void WakeLoop() {}

void SchedulePosted(PostedTurn turn, void (*deliver)(void*), void* data) {
  double delay = turn == PostedTurn::First ? 0.0 : turn == PostedTurn::Next ? kPostedTurn
                                                                            : kRecheckSeconds;
  Timers().Arm(After(delay), deliver, data);
}

void ArmTimer(double seconds, void (*expired)(void*), void* data) {
  Timers().Arm(After(seconds), expired, data);
}

void DisarmTimer(void (*expired)(void*), void* data) { Timers().Disarm(expired, data); }

}  // namespace backend
