// LD_PRELOAD probe: counts the running saver's lines, ticks, CPU and allocations from outside it.
//
// Contract: the saver draws exactly FLITT_PROBE_LINES_PER_TICK lines with XDrawLine per tick and no
// others, so every multiple of that count is a tick boundary. At each boundary the probe samples
// the monotonic clock, the process CPU clock and the allocation count; at exit it writes raw
// integer figures ("name value" lines) to the file named by FLITT_PROBE_OUT. The probe never
// allocates: it is called from inside malloc and must not disturb what it measures.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

constexpr std::int64_t kDefaultLinesPerTick = 260;
constexpr std::int64_t kDefaultWarmUpTicks = 10;
constexpr std::int64_t kNanosPerSecond = 1000000000;
constexpr std::int64_t kNanosPerMicro = 1000;
// Field 22 of /proc/self/stat is the start time; field 2 ends at the last ')'.
constexpr int kStartTimeFieldAfterName = 20;
constexpr std::size_t kFileBufferSize = 8192;

// The clocks and counters at one tick boundary.
struct Sample {
  std::int64_t tick = 0;
  std::int64_t monotonic_ns = 0;
  std::int64_t cpu_ns = 0;
  std::uint64_t allocations = 0;
};

using DrawLineFn = int (*)(Display*, Drawable, GC, int, int, int, int);

std::atomic<std::uint64_t> allocations{0};
DrawLineFn real_draw_line = nullptr;
const char* out_path = nullptr;
std::int64_t lines_per_tick = kDefaultLinesPerTick;
std::int64_t warm_up_ticks = kDefaultWarmUpTicks;
std::int64_t lines = 0;
std::int64_t lines_this_tick = 0;
std::int64_t launch_realtime_ns = -1;
std::int64_t start_boottime_ns = -1;
std::int64_t load_monotonic_ns = 0;
std::int64_t first_frame_realtime_ns = 0;
std::int64_t first_frame_boottime_ns = 0;
Sample first_frame;
Sample warm;
Sample last;

std::int64_t Now(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * kNanosPerSecond + ts.tv_nsec;
}

// Parses the leading decimal digits of text; -1 when there are none.
std::int64_t ParseDigits(const char* text) {
  if (text == nullptr || *text < '0' || *text > '9') return -1;
  std::int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) value = value * 10 + (*text - '0');
  return value;
}

std::int64_t EnvNumber(const char* name, std::int64_t fallback) {
  std::int64_t value = ParseDigits(getenv(name));
  return value > 0 ? value : fallback;
}

// Reads a whole (small) file into buffer as a NUL-terminated string; false if it cannot.
bool ReadFile(const char* path, char (&buffer)[kFileBufferSize]) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t used = 0;
  ssize_t got = 0;
  while (used + 1 < sizeof buffer && (got = read(fd, buffer + used, sizeof buffer - 1 - used)) > 0)
    used += static_cast<std::size_t>(got);
  close(fd);
  buffer[used] = '\0';
  return used > 0;
}

const char* Find(const char* text, const char* word) {
  for (; *text != '\0'; ++text) {
    std::size_t i = 0;
    while (word[i] != '\0' && text[i] == word[i]) ++i;
    if (word[i] == '\0') return text + i;
  }
  return nullptr;
}

// The process start on CLOCK_BOOTTIME, in clock ticks' grain (10 ms on most kernels); -1 if unknown.
std::int64_t ProcessStartBoottimeNs() {
  char stat[kFileBufferSize];
  if (!ReadFile("/proc/self/stat", stat)) return -1;
  const char* p = nullptr;
  for (const char* c = stat; *c != '\0'; ++c)
    if (*c == ')') p = c + 1;
  if (p == nullptr) return -1;
  for (int field = 0; field < kStartTimeFieldAfterName && *p != '\0'; ++p)
    if (*p == ' ') ++field;
  std::int64_t jiffies = ParseDigits(p);
  long per_second = sysconf(_SC_CLK_TCK);
  if (jiffies < 0 || per_second <= 0) return -1;
  return jiffies * (kNanosPerSecond / per_second);
}

// VmHWM, the peak resident set, in kB; -1 if unknown.
std::int64_t PeakRssKb() {
  char status[kFileBufferSize];
  if (!ReadFile("/proc/self/status", status)) return -1;
  const char* p = Find(status, "VmHWM:");
  if (p == nullptr) return -1;
  while (*p == ' ' || *p == '\t') ++p;
  return ParseDigits(p);
}

Sample Take(std::int64_t tick) {
  return {tick, Now(CLOCK_MONOTONIC), Now(CLOCK_PROCESS_CPUTIME_ID),
          allocations.load(std::memory_order_relaxed)};
}

void OnTickBoundary() {
  Sample now = Take(lines / lines_per_tick);
  if (now.tick == 1) {
    first_frame = now;
    first_frame_realtime_ns = Now(CLOCK_REALTIME);
    first_frame_boottime_ns = Now(CLOCK_BOOTTIME);
  }
  if (now.tick == warm_up_ticks) warm = now;
  last = now;
}

// A fixed-size text of "name value" lines; silently stops growing when full.
class Report {
 public:
  void Add(const char* name, std::int64_t value) {
    for (; *name != '\0'; ++name) Put(*name);
    Put(' ');
    if (value < 0) {
      Put('-');
      value = -value;
    }
    char digits[24];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0);
    while (count > 0) Put(digits[--count]);
    Put('\n');
  }

  void WriteTo(int fd) const {
    std::size_t done = 0;
    ssize_t wrote = 0;
    while (done < used_ && (wrote = write(fd, text_ + done, used_ - done)) > 0)
      done += static_cast<std::size_t>(wrote);
  }

 private:
  void Put(char c) {
    if (used_ < sizeof text_) text_[used_++] = c;
  }

  char text_[kFileBufferSize] = {};
  std::size_t used_ = 0;
};

void AddWindow(Report& report) {
  std::int64_t ticks = last.tick - warm.tick;
  if (warm.tick == 0 || ticks <= 0) return;
  report.Add("window_ticks", ticks);
  report.Add("window_ns", last.monotonic_ns - warm.monotonic_ns);
  report.Add("window_cpu_ns", last.cpu_ns - warm.cpu_ns);
  report.Add("window_allocations", static_cast<std::int64_t>(last.allocations - warm.allocations));
}

void AddFirstFrame(Report& report) {
  if (first_frame.tick == 0) return;
  report.Add("first_frame_since_probe_load_ns", first_frame.monotonic_ns - load_monotonic_ns);
  if (start_boottime_ns >= 0)
    report.Add("first_frame_since_process_start_ns", first_frame_boottime_ns - start_boottime_ns);
  if (launch_realtime_ns >= 0)
    report.Add("first_frame_since_launch_ns", first_frame_realtime_ns - launch_realtime_ns);
  report.Add("first_frame_cpu_ns", first_frame.cpu_ns);
  report.Add("allocations_before_first_frame", static_cast<std::int64_t>(first_frame.allocations));
}

__attribute__((constructor)) void ProbeLoad() {
  load_monotonic_ns = Now(CLOCK_MONOTONIC);
  out_path = getenv("FLITT_PROBE_OUT");
  lines_per_tick = EnvNumber("FLITT_PROBE_LINES_PER_TICK", kDefaultLinesPerTick);
  warm_up_ticks = EnvNumber("FLITT_PROBE_WARMUP_TICKS", kDefaultWarmUpTicks);
  std::int64_t launch_us = ParseDigits(getenv("FLITT_PROBE_LAUNCH_US"));
  if (launch_us >= 0) launch_realtime_ns = launch_us * kNanosPerMicro;
  start_boottime_ns = ProcessStartBoottimeNs();
}

// A process that drew nothing (a helper it started, say) never overwrites the saver's figures.
__attribute__((destructor)) void ProbeExit() {
  if (out_path == nullptr) return;
  Report report;
  report.Add("lines_per_tick", lines_per_tick);
  report.Add("warm_up_ticks", warm_up_ticks);
  report.Add("lines", lines);
  report.Add("lines_left_over", lines % lines_per_tick);
  report.Add("ticks", lines / lines_per_tick);
  AddWindow(report);
  AddFirstFrame(report);
  report.Add("allocations", static_cast<std::int64_t>(allocations.load(std::memory_order_relaxed)));
  report.Add("cpu_at_exit_ns", Now(CLOCK_PROCESS_CPUTIME_ID));
  report.Add("peak_rss_kb", PeakRssKb());
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (lines > 0 ? O_TRUNC : O_EXCL);
  int fd = open(out_path, flags, 0644);
  if (fd < 0) return;
  report.WriteTo(fd);
  close(fd);
}

void CountAllocation() { allocations.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

extern "C" {

int XDrawLine(Display* display, Drawable drawable, GC gc, int x1, int y1, int x2, int y2) {
  if (real_draw_line == nullptr)
    real_draw_line = reinterpret_cast<DrawLineFn>(dlsym(RTLD_NEXT, "XDrawLine"));
  int result = real_draw_line(display, drawable, gc, x1, y1, x2, y2);
  ++lines;
  // A countdown rather than a division: this runs for every line the saver draws.
  if (++lines_this_tick == lines_per_tick) {
    lines_this_tick = 0;
    OnTickBoundary();
  }
  return result;
}

// The allocator entry points forward to glibc's own, so dlsym and libstdc++ never recurse here.
void* malloc(std::size_t size) noexcept {
  CountAllocation();
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  CountAllocation();
  return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) noexcept {
  CountAllocation();
  return __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  CountAllocation();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  CountAllocation();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
  bool power_of_two = alignment != 0 && (alignment & (alignment - 1)) == 0;
  if (!power_of_two || alignment % sizeof(void*) != 0) return EINVAL;
  CountAllocation();
  void* got = __libc_memalign(alignment, size);
  if (got == nullptr) return ENOMEM;
  *block = got;
  return 0;
}

}  // extern "C"
