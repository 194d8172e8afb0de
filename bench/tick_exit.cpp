// LD_PRELOAD aid for counting instructions: ends the program at the flush that follows its
// FLITT_EXIT_TICKS-th tick of drawing, with _exit so that nothing else runs after it.
//
// A tick is a flush (XFlush) that follows drawing (XDrawLine or XDrawSegments), however the
// lines are batched. The aid does as little as it can per call, so that a run's instructions
// are the program's; bench/tick_and_start.sh also takes the aid's own out of its counts.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

namespace {

using DrawLineFn = int (*)(Display*, Drawable, GC, int, int, int, int);
using DrawSegmentsFn = int (*)(Display*, Drawable, GC, XSegment*, int);
using FlushFn = int (*)(Display*);

long exit_ticks = 0;
long ticks = 0;
bool drawn = false;
DrawLineFn real_draw_line = nullptr;
DrawSegmentsFn real_draw_segments = nullptr;
FlushFn real_flush = nullptr;

__attribute__((constructor)) void Load() {
  const char* text = std::getenv("FLITT_EXIT_TICKS");
  exit_ticks = text ? std::atol(text) : 0;
  real_draw_line = reinterpret_cast<DrawLineFn>(dlsym(RTLD_NEXT, "XDrawLine"));
  real_draw_segments = reinterpret_cast<DrawSegmentsFn>(dlsym(RTLD_NEXT, "XDrawSegments"));
  real_flush = reinterpret_cast<FlushFn>(dlsym(RTLD_NEXT, "XFlush"));
}

}  // namespace

extern "C" {

int XDrawLine(Display* display, Drawable drawable, GC gc, int x1, int y1, int x2, int y2) {
  drawn = true;
  return real_draw_line(display, drawable, gc, x1, y1, x2, y2);
}

int XDrawSegments(Display* display, Drawable drawable, GC gc, XSegment* segments, int count) {
  drawn = true;
  return real_draw_segments(display, drawable, gc, segments, count);
}

int XFlush(Display* display) {
  int result = real_flush(display);
  if (drawn) {
    drawn = false;
    if (++ticks == exit_ticks) _exit(0);
  }
  return result;
}

}  // extern "C"
