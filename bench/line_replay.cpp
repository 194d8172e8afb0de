// line_replay: the saver's drawing calls replayed by plain Xlib, one request per line.
//
// The yardstick saver_bench.sh measures the saver against: the same flock (seed 0, the
// settings given) on a black borderless window covering the screen, stepped 60 times a
// second; every line is its own XDrawLine on one graphics context whose foreground is
// changed at every colour switch, and the requests are flushed once per tick. It ends after
// the given number of ticks.
#include <X11/Xlib.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bench/cover_screen.h"
#include "engine/flock.h"

namespace {

constexpr long kNanosPerSecond = 1000000000;
constexpr long kTickNanos = kNanosPerSecond / 60;

// A pen change per colour switch, a request per line.
class XlibCanvas final : public engine::Canvas {
 public:
  XlibCanvas(Display* display, Window window, GC gc) : display_(display), window_(window), gc_(gc) {}

  void SetPenColor(engine::Colour colour) override { colour_ = colour; }
  void MoveTo(std::int16_t x, std::int16_t y) override {
    x_ = x;
    y_ = y;
  }
  void LineTo(std::int16_t x, std::int16_t y) override {
    if (colour_ != drawn_colour_) {
      drawn_colour_ = colour_;
      XSetForeground(display_, gc_, Pixel(colour_));
    }
    XDrawLine(display_, window_, gc_, x_, y_, x, y);
    x_ = x;
    y_ = y;
  }

 private:
  // The screen is 24-bit true colour: red in the high byte.
  static unsigned long Pixel(engine::Colour c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }

  Display* display_;
  Window window_;
  GC gc_;
  engine::Colour colour_ = engine::kBlack;
  engine::Colour drawn_colour_ = engine::kBlack;
  std::int16_t x_ = 0;
  std::int16_t y_ = 0;
};

int Setting(const char* text, const char* name) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || value < 0) {
    std::fprintf(stderr, "line_replay: bad %s: %s\n", name, text);
    std::exit(2);
  }
  return static_cast<int>(value);
}

void SleepUntil(timespec& due) {
  due.tv_nsec += kTickNanos;
  if (due.tv_nsec >= kNanosPerSecond) {
    due.tv_nsec -= kNanosPerSecond;
    ++due.tv_sec;
  }
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) != 0) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: line_replay FLITTS SIZE WASPS TICKS\n");
    return 2;
  }
  engine::FlockSettings settings{Setting(argv[1], "flitts"), Setting(argv[2], "size"),
                                 Setting(argv[3], "wasps")};
  int ticks = Setting(argv[4], "ticks");
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "line_replay: cannot open the display\n");
    return 1;
  }
  Window window = CoverScreen(display);
  GC gc = XCreateGC(display, window, 0, nullptr);
  XlibCanvas canvas(display, window, gc);
  int screen = DefaultScreen(display);
  engine::FlockInit(settings, static_cast<std::int16_t>(DisplayWidth(display, screen)),
                    static_cast<std::int16_t>(DisplayHeight(display, screen)));
  timespec due{};
  clock_gettime(CLOCK_MONOTONIC, &due);
  for (int tick = 0; tick < ticks; ++tick) {
    SleepUntil(due);
    engine::FlockTick(canvas);
    XFlush(display);
  }
  XCloseDisplay(display);
  return 0;
}
