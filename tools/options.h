// The command line flock-trace and flock-render share: settings, client size, seed, ticks.
#pragma once

#include <cstdint>
#include <string>

#include "engine/flock.h"

namespace tools {

// One run of the engine: FlockInit from a seed, then a number of ticks.
struct FlockRun {
  engine::FlockSettings settings;
  std::int16_t width = 640;
  std::int16_t height = 480;
  std::uint32_t seed = 0;
  std::uint32_t ticks = 1;
};

// Seeds the shared generator and builds the start state the run asks for.
void StartFlock(const FlockRun& run);

// What a tool accepts beyond the shared options.
struct ToolSyntax {
  const char* name;
  const char* usage;
  std::uint32_t defaultTicks;
  bool takesState;     // --state
  bool needsOutput;    // --output FILE, required
  std::int16_t minSize;  // least --width and --height
};

struct ToolOptions {
  FlockRun run;
  bool state = false;
  std::string output;
};

// Reads argv[1] to argv[argc - 1] into options. Returns an empty string when they are all
// good, else a one-line message for standard error.
std::string ParseToolOptions(const ToolSyntax& syntax, int argc, const char* const* argv,
                             ToolOptions& options);

}  // namespace tools
