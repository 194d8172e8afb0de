// flock-render: draws the flock after a number of ticks into a PNG, as the screen shows it.
#include <cstdint>
#include <cstdio>
#include <new>

#include "engine/flock.h"
#include "tools/options.h"
#include "tools/png_file.h"
#include "tools/raster.h"

namespace {

// Long enough for the flitts to have gathered round the wasps.
constexpr std::uint32_t kDefaultTicks = 400;

constexpr tools::ToolSyntax kSyntax = {
    "flock-render",
    "flock-render --output FILE [--flitts N] [--size N] [--wasps N] [--width PX] [--height PX] "
    "[--seed N] [--ticks N]",
    kDefaultTicks, false, true, 1};

}  // namespace

int main(int argc, char** argv) {
  tools::ToolOptions options;
  const std::string error = tools::ParseToolOptions(kSyntax, argc, argv, options);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }

  try {
    tools::RasterCanvas canvas(options.run.width, options.run.height);
    tools::StartFlock(options.run);
    for (std::uint32_t tick = 0; tick < options.run.ticks; ++tick) engine::FlockTick(canvas);
    const std::string failure = tools::WritePng(canvas, options.output);
    if (!failure.empty()) {
      std::fprintf(stderr, "flock-render: %s\n", failure.c_str());
      return 1;
    }
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "flock-render: not enough memory for a %dx%d picture\n",
                 options.run.width, options.run.height);
    return 1;
  }
  return 0;
}
