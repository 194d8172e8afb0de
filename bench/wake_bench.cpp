// wake_bench: the CPU that one wake-up per display frame costs, two ways.
//
// A select on an idle descriptor (as the loop watches the X connection) that ends by a
// computed timeout, against a periodic timer descriptor in the same select, read once per
// tick. Runs both in turn, five times, 300 ticks each at 60 a second, and prints the figures
// and their medians. This is the floor under the saver's CPU per tick (and the replay's).
#include <sys/select.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTicks = 300;
constexpr int kRounds = 5;
constexpr std::int64_t kPeriodNs = 1000000000 / 60;

std::int64_t Now(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// CPU µs per tick of waking by select's timeout, watching `idle`.
double SelectTimeout(int idle) {
  std::int64_t cpu = Now(CLOCK_PROCESS_CPUTIME_ID);
  std::int64_t due = Now(CLOCK_MONOTONIC) + kPeriodNs;
  for (int i = 0; i < kTicks; ++i) {
    fd_set read{};
    FD_ZERO(&read);
    FD_SET(idle, &read);
    std::int64_t wait = std::max<std::int64_t>(due - Now(CLOCK_MONOTONIC), 0);
    timeval timeout{static_cast<time_t>(wait / 1000000000),
                    static_cast<suseconds_t>(wait % 1000000000 / 1000)};
    select(idle + 1, &read, nullptr, nullptr, &timeout);
    due += kPeriodNs;
  }
  return (Now(CLOCK_PROCESS_CPUTIME_ID) - cpu) / 1e3 / kTicks;
}

// CPU µs per tick of waking by a periodic timer descriptor, watching `idle` too.
double TimerDescriptor(int idle) {
  int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  itimerspec period{{0, kPeriodNs}, {0, kPeriodNs}};
  timerfd_settime(timer, 0, &period, nullptr);
  std::int64_t cpu = Now(CLOCK_PROCESS_CPUTIME_ID);
  for (int i = 0; i < kTicks; ++i) {
    fd_set read{};
    FD_ZERO(&read);
    FD_SET(idle, &read);
    FD_SET(timer, &read);
    select(std::max(idle, timer) + 1, &read, nullptr, nullptr, nullptr);
    std::uint64_t expirations = 0;
    if (::read(timer, &expirations, sizeof expirations) < 0) break;
  }
  double per_tick = (Now(CLOCK_PROCESS_CPUTIME_ID) - cpu) / 1e3 / kTicks;
  close(timer);
  return per_tick;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return 1;
  std::vector<double> by_timeout, by_descriptor;
  for (int round = 0; round < kRounds; ++round) {
    by_timeout.push_back(SelectTimeout(pipe_ends[0]));
    by_descriptor.push_back(TimerDescriptor(pipe_ends[0]));
    std::printf("round %d: select timeout %.1f µs, timer descriptor %.1f µs\n", round + 1,
                by_timeout.back(), by_descriptor.back());
  }
  std::printf("median CPU per wake-up: select timeout %.1f µs, timer descriptor + read %.1f µs\n",
              Median(by_timeout), Median(by_descriptor));
  return 0;
}
