// LD_PRELOAD test aid: stops the program once the server has drawn FLITT_STOP_LINES lines.
//
// Lines are counted through XDrawLine and XDrawSegments, however the canvas batches them.
// At the first flush (XFlush) that follows drawing with at least FLITT_STOP_LINES lines
// drawn, the aid waits until the server has handled every request (XSync), writes
// "flushes F lines L" to the file named by FLITT_STOP_REPORT, and stops the process with
// SIGSTOP, so the screen holds that picture until the test sends SIGCONT. Lines, not
// flushes, say how many ticks ran: a loaded machine may run two ticks before one flush.
// It stops the program once: resumed, the program runs on, and the aid adds a second line,
// "resumed flushes F lines L", at the first flush after drawing again.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

using DrawLineFn = int (*)(Display*, Drawable, GC, int, int, int, int);
using DrawSegmentsFn = int (*)(Display*, Drawable, GC, XSegment*, int);
using FlushFn = int (*)(Display*);

long flushes = 0;
long lines = 0;
bool drawn_since_flush = false;
enum class Stage { Running, Stopped, Reported } stage = Stage::Running;

template <class Fn>
Fn Real(Fn& fn, const char* name) {
  if (fn == nullptr) fn = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
  return fn;
}

void Report(const char* what) {
  const char* path = std::getenv("FLITT_STOP_REPORT");
  if (path == nullptr) return;
  char text[64];
  int length = std::snprintf(text, sizeof text, "%sflushes %ld lines %ld\n", what, flushes, lines);
  int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (write(fd, text, static_cast<std::size_t>(length)) != length) std::perror("tick_stop");
  close(fd);
}

void OnFlush(Display* display) {
  const char* stop_at = std::getenv("FLITT_STOP_LINES");
  ++flushes;
  if (stage == Stage::Stopped) {
    stage = Stage::Reported;
    Report("resumed ");
  }
  if (stage != Stage::Running || stop_at == nullptr || lines < std::atol(stop_at)) return;
  XSync(display, False);
  Report("");
  stage = Stage::Stopped;
  raise(SIGSTOP);
}

}  // namespace

extern "C" {

int XDrawLine(Display* display, Drawable drawable, GC gc, int x1, int y1, int x2, int y2) {
  static DrawLineFn real = nullptr;
  ++lines;
  drawn_since_flush = true;
  return Real(real, "XDrawLine")(display, drawable, gc, x1, y1, x2, y2);
}

int XDrawSegments(Display* display, Drawable drawable, GC gc, XSegment* segments, int count) {
  static DrawSegmentsFn real = nullptr;
  lines += count;
  drawn_since_flush = true;
  return Real(real, "XDrawSegments")(display, drawable, gc, segments, count);
}

int XFlush(Display* display) {
  static FlushFn real = nullptr;
  int result = Real(real, "XFlush")(display);
  if (drawn_since_flush) {
    drawn_since_flush = false;
    OnFlush(display);
  }
  return result;
}

}  // extern "C"
