// flock-trace: runs the flock without a display and prints every canvas call it makes.
#include <cinttypes>
#include <cstdio>
#include <limits>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "engine/flock.h"
#include "tools/options.h"

namespace {

constexpr tools::ToolSyntax kSyntax = {
    "flock-trace",
    "flock-trace [--flitts N] [--size N] [--wasps N] [--width PX] [--height PX] [--seed N] "
    "[--ticks N] [--state]",
    1, true, false, std::numeric_limits<std::int16_t>::min()};

// One line per call: "pen HHHHHH" with the colour value in hex, "move X Y", "line X Y".
class TraceCanvas final : public engine::Canvas {
 public:
  void SetPenColor(engine::Colour colour) override {
    std::printf("pen %06" PRIx32 "\n", colour);
  }
  void MoveTo(std::int16_t x, std::int16_t y) override { std::printf("move %d %d\n", x, y); }
  void LineTo(std::int16_t x, std::int16_t y) override { std::printf("line %d %d\n", x, y); }
};

// Reals with 17 significant digits, enough to read back the same double.
void PrintState() {
  const engine::Flock& flock = engine::flock;
  for (int i = 1; i <= flock.FlittCount; ++i) {
    const engine::FlittRecord& f = flock.Flitts[i];
    std::printf("flitt %d %.17g %.17g %.17g %.17g\n", i, f.X, f.Y, f.VX, f.VY);
  }
  for (int k = 1; k <= flock.WaspCount; ++k) {
    const engine::WaspRecord& w = flock.Wasps[k];
    std::printf("wasp %d %.17g %.17g %.17g %.17g %.17g\n", k, w.X, w.Y, w.VX, w.VY,
                flock.WaspSpeed[k]);
  }
  std::printf("colour %d %d %d %d\n", flock.Phase, flock.Red, flock.Green, flock.Blue);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The trace is the same bytes on every system: no carriage return before each line feed.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  tools::ToolOptions options;
  const std::string error = tools::ParseToolOptions(kSyntax, argc, argv, options);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }

  tools::StartFlock(options.run);
  TraceCanvas canvas;
  for (std::uint64_t tick = 1; tick <= options.run.ticks; ++tick) {
    std::printf("tick %" PRIu64 "\n", tick);
    engine::FlockTick(canvas);
  }
  if (options.state) PrintState();

  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "flock-trace: cannot write the trace\n");
    return 1;
  }
  return 0;
}
