// wake_bench: the CPU that one wake-up per display frame costs, three ways.
//
// A select on an idle descriptor (as the loop watches the X connection) that ends by a
// computed timeout; a periodic timer descriptor in the same select, read once per tick; and
// clock_nanosleep to the tick's due time, which watches nothing (as the replay sleeps). Runs
// them in turn, five times, 300 ticks each at 60 a second, and prints the figures and their
// medians. This is the floor under the saver's CPU per tick (and the replay's).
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

// CPU µs per tick of sleeping until each tick is due, watching nothing.
double Sleep(int) {
  std::int64_t cpu = Now(CLOCK_PROCESS_CPUTIME_ID);
  timespec due{};
  clock_gettime(CLOCK_MONOTONIC, &due);
  for (int i = 0; i < kTicks; ++i) {
    due.tv_nsec += kPeriodNs;
    if (due.tv_nsec >= 1000000000) {
      due.tv_nsec -= 1000000000;
      ++due.tv_sec;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) != 0) {
    }
  }
  return (Now(CLOCK_PROCESS_CPUTIME_ID) - cpu) / 1e3 / kTicks;
}

struct Way {
  const char* name;
  double (*per_tick)(int idle);
  std::vector<double> figures;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return 1;
  Way ways[] = {{"select timeout", SelectTimeout, {}},
                {"timer descriptor + read", TimerDescriptor, {}},
                {"clock_nanosleep", Sleep, {}}};
  for (int round = 0; round < kRounds; ++round) {
    std::printf("round %d:", round + 1);
    for (Way& way : ways) {
      way.figures.push_back(way.per_tick(pipe_ends[0]));
      std::printf("  %s %.1f µs", way.name, way.figures.back());
    }
    std::printf("\n");
  }
  std::printf("median CPU per wake-up:");
  for (const Way& way : ways) std::printf("  %s %.1f µs", way.name, Median(way.figures));
  std::printf("\n");
  return 0;
}
