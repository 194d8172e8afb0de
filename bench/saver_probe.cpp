// LD_PRELOAD probe: counts a drawing program's ticks, lines, requests, CPU and allocations, and
// the X server's CPU, from outside the program.
//
// Contract: a tick is a flush (XFlush) that follows drawing (XDrawLine or XDrawSegments), so
// the probe counts ticks however the lines are batched. At each tick the probe samples the
// monotonic clock, the process CPU clock and the allocation count; at the first tick it waits
// until the server has drawn it. Ticks FLITT_PROBE_WARMUP_TICKS to that plus
// FLITT_PROBE_MEASURE_TICKS form the measured window, at whose ends it also samples the X
// request number and the CPU time of the process FLITT_PROBE_SERVER_PID (the X server). It
// counts the blocking round trips (Xlib's waits for a reply, _XReply) before the first tick.
// With FLITT_PROBE_BREAKDOWN=1 it also sums the CPU time spent inside the call that waits for
// the next tick (select or clock_nanosleep: going to sleep and being woken) and inside XFlush
// (handing the requests to the server), at the cost of four clock reads a tick. It
// writes raw integer figures ("name value" lines) to the file named by FLITT_PROBE_OUT when
// the window closes, or at exit if it never did. The probe never allocates: it is called
// from inside malloc and must not disturb what it measures.
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <sys/select.h>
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
  std::int64_t lines = 0;
  std::int64_t drawing_calls = 0;
  std::int64_t round_trips = 0;
  std::int64_t requests = 0;   // the window's ends only
  std::int64_t server_ns = -1;  // the window's ends only; -1 when unknown
  std::int64_t wait_cpu_ns = 0;
  std::int64_t flush_cpu_ns = 0;
};

using DrawLineFn = int (*)(Display*, Drawable, GC, int, int, int, int);
using DrawSegmentsFn = int (*)(Display*, Drawable, GC, XSegment*, int);
using FlushFn = int (*)(Display*);
using SelectFn = int (*)(int, fd_set*, fd_set*, fd_set*, timeval*);
using SleepFn = int (*)(clockid_t, int, const timespec*, timespec*);
using ReplyFn = Status (*)(Display*, xReply*, int, Bool);

std::atomic<std::uint64_t> allocations{0};
DrawLineFn real_draw_line = nullptr;
DrawSegmentsFn real_draw_segments = nullptr;
FlushFn real_flush = nullptr;
SelectFn real_select = nullptr;
SleepFn real_sleep = nullptr;
ReplyFn real_reply = nullptr;
std::int64_t round_trips = 0;
bool breakdown = false;
std::int64_t wait_cpu_ns = 0;
std::int64_t flush_cpu_ns = 0;
const char* out_path = nullptr;
std::int64_t warm_up_ticks = kDefaultWarmUpTicks;
std::int64_t measure_ticks = 0;  // 0: the window lasts until exit
int server_pid = -1;
std::int64_t ticks = 0;
std::int64_t lines = 0;
std::int64_t drawing_calls = 0;
bool drawn_since_flush = false;
bool reported = false;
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

// The CPU time the process has run for, in ns, from /proc/PID/schedstat; -1 if unknown.
std::int64_t ProcessRunNs(int pid) {
  if (pid <= 0) return -1;
  char path[64] = "/proc/";
  char digits[16];
  int count = 0;
  for (int p = pid; p > 0; p /= 10) digits[count++] = static_cast<char>('0' + p % 10);
  std::size_t at = 6;
  while (count > 0) path[at++] = digits[--count];
  for (const char* tail = "/schedstat"; *tail != '\0'; ++tail) path[at++] = *tail;
  path[at] = '\0';
  char stat[kFileBufferSize];
  if (!ReadFile(path, stat)) return -1;
  return ParseDigits(stat);
}

Sample Take() {
  return {ticks, Now(CLOCK_MONOTONIC), Now(CLOCK_PROCESS_CPUTIME_ID),
          allocations.load(std::memory_order_relaxed), lines, drawing_calls, round_trips, 0, -1,
          wait_cpu_ns, flush_cpu_ns};
}

// A window's end also notes the request number and the server's CPU time.
Sample TakeEnd(Display* display) {
  Sample now = Take();
  now.requests = static_cast<std::int64_t>(XNextRequest(display));
  now.server_ns = ProcessRunNs(server_pid);
  return now;
}

void WriteReport();

void OnTick(Display* display) {
  ++ticks;
  if (ticks == 1) {
    // The first drawing counts once the server has done it; that wait is not one of the
    // program's round trips.
    std::int64_t trips = round_trips;
    XSync(display, False);
    first_frame = Take();
    first_frame.round_trips = trips;
    first_frame_realtime_ns = Now(CLOCK_REALTIME);
    first_frame_boottime_ns = Now(CLOCK_BOOTTIME);
  }
  if (reported) return;
  if (ticks == warm_up_ticks) {
    warm = TakeEnd(display);
    last = warm;
  } else if (ticks > warm_up_ticks && measure_ticks > 0 && ticks == warm_up_ticks + measure_ticks) {
    last = TakeEnd(display);
    WriteReport();
    reported = true;
  } else if (ticks > warm_up_ticks && measure_ticks == 0) {
    last = TakeEnd(display);
  }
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
  std::int64_t window_ticks = last.tick - warm.tick;
  if (warm.tick == 0 || window_ticks <= 0) return;
  report.Add("window_ticks", window_ticks);
  report.Add("window_ns", last.monotonic_ns - warm.monotonic_ns);
  report.Add("window_cpu_ns", last.cpu_ns - warm.cpu_ns);
  report.Add("window_allocations", static_cast<std::int64_t>(last.allocations - warm.allocations));
  report.Add("window_lines", last.lines - warm.lines);
  report.Add("window_drawing_calls", last.drawing_calls - warm.drawing_calls);
  report.Add("window_requests", last.requests - warm.requests);
  if (breakdown) {
    report.Add("window_wait_cpu_ns", last.wait_cpu_ns - warm.wait_cpu_ns);
    report.Add("window_flush_cpu_ns", last.flush_cpu_ns - warm.flush_cpu_ns);
  }
  if (warm.server_ns >= 0 && last.server_ns >= 0)
    report.Add("window_server_ns", last.server_ns - warm.server_ns);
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
  report.Add("round_trips_before_first_frame", first_frame.round_trips);
}

__attribute__((constructor)) void ProbeLoad() {
  load_monotonic_ns = Now(CLOCK_MONOTONIC);
  out_path = getenv("FLITT_PROBE_OUT");
  warm_up_ticks = EnvNumber("FLITT_PROBE_WARMUP_TICKS", kDefaultWarmUpTicks);
  measure_ticks = EnvNumber("FLITT_PROBE_MEASURE_TICKS", 0);
  server_pid = static_cast<int>(EnvNumber("FLITT_PROBE_SERVER_PID", -1));
  breakdown = EnvNumber("FLITT_PROBE_BREAKDOWN", 0) == 1;
  std::int64_t launch_us = ParseDigits(getenv("FLITT_PROBE_LAUNCH_US"));
  if (launch_us >= 0) launch_realtime_ns = launch_us * kNanosPerMicro;
  start_boottime_ns = ProcessStartBoottimeNs();
}

void WriteReport() {
  Report report;
  report.Add("warm_up_ticks", warm_up_ticks);
  report.Add("measure_ticks", measure_ticks);
  report.Add("ticks", ticks);
  report.Add("lines", lines);
  AddWindow(report);
  AddFirstFrame(report);
  report.Add("allocations", static_cast<std::int64_t>(allocations.load(std::memory_order_relaxed)));
  report.Add("peak_rss_kb", PeakRssKb());
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (ticks > 0 ? O_TRUNC : O_EXCL);
  int fd = open(out_path, flags, 0644);
  if (fd < 0) return;
  report.WriteTo(fd);
  close(fd);
}

// A process that drew nothing (a helper it started, say) never overwrites the figures.
__attribute__((destructor)) void ProbeExit() {
  if (out_path == nullptr || reported) return;
  WriteReport();
}

// Adds the process CPU time that call() takes to total, when breaking the tick down.
template <class Call>
int Timed(std::int64_t& total, Call&& call) {
  if (!breakdown) return call();
  std::int64_t before = Now(CLOCK_PROCESS_CPUTIME_ID);
  int result = call();
  total += Now(CLOCK_PROCESS_CPUTIME_ID) - before;
  return result;
}

void CountAllocation() { allocations.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

extern "C" {

int XDrawLine(Display* display, Drawable drawable, GC gc, int x1, int y1, int x2, int y2) {
  if (real_draw_line == nullptr)
    real_draw_line = reinterpret_cast<DrawLineFn>(dlsym(RTLD_NEXT, "XDrawLine"));
  ++lines;
  ++drawing_calls;
  drawn_since_flush = true;
  return real_draw_line(display, drawable, gc, x1, y1, x2, y2);
}

int XDrawSegments(Display* display, Drawable drawable, GC gc, XSegment* segments, int count) {
  if (real_draw_segments == nullptr)
    real_draw_segments = reinterpret_cast<DrawSegmentsFn>(dlsym(RTLD_NEXT, "XDrawSegments"));
  lines += count;
  ++drawing_calls;
  drawn_since_flush = true;
  return real_draw_segments(display, drawable, gc, segments, count);
}

int XFlush(Display* display) {
  if (real_flush == nullptr) real_flush = reinterpret_cast<FlushFn>(dlsym(RTLD_NEXT, "XFlush"));
  int result = Timed(flush_cpu_ns, [display] { return real_flush(display); });
  if (drawn_since_flush) {
    drawn_since_flush = false;
    OnTick(display);
  }
  return result;
}

// The toolkit's loop waits for its next timeout in select; the replay in clock_nanosleep.
int select(int count, fd_set* reads, fd_set* writes, fd_set* errors, timeval* timeout) {
  if (real_select == nullptr) real_select = reinterpret_cast<SelectFn>(dlsym(RTLD_NEXT, "select"));
  return Timed(wait_cpu_ns, [&] { return real_select(count, reads, writes, errors, timeout); });
}

int clock_nanosleep(clockid_t clock, int flags, const timespec* due, timespec* left) {
  if (real_sleep == nullptr) real_sleep = reinterpret_cast<SleepFn>(dlsym(RTLD_NEXT, "clock_nanosleep"));
  return Timed(wait_cpu_ns, [&] { return real_sleep(clock, flags, due, left); });
}

Status _XReply(Display* display, xReply* reply, int extra, Bool discard) {
  if (real_reply == nullptr) real_reply = reinterpret_cast<ReplyFn>(dlsym(RTLD_NEXT, "_XReply"));
  ++round_trips;
  return real_reply(display, reply, extra, discard);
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
