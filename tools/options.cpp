// Parsing of the tools' shared command line and the start of a run.
#include "tools/options.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace tools {

namespace {

// Turns argv into a ToolOptions by looking up integer options in a table, while --state and
// --output are matched apart because a tool must opt in to them. A table row pairs an accepted
// range with a function that narrows the 64-bit value into its field without checking, so the
// range test has to come before the store. Problems travel up as strings, empty for success, and
// the parser wraps them in the tool's name and usage. StartFlock then uses the filled-in run to
// set up the engine before the first tick.
struct IntegerOption {
  const char* name;
  std::int64_t min;
  std::int64_t max;
  bool clientSize;  // the tool may ask for a larger least value
  void (*store)(ToolOptions& options, std::int64_t value);
};

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kUint32Max = std::numeric_limits<std::uint32_t>::max();

// The settings take any 32-bit value, as the dialog could report it; FlockInit clamps them.
constexpr IntegerOption kIntegerOptions[] = {
    {"--flitts", kInt32Min, kInt32Max, false,
     [](ToolOptions& o, std::int64_t v) { o.run.settings.Flitts = static_cast<std::int32_t>(v); }},
    {"--size", kInt32Min, kInt32Max, false,
     [](ToolOptions& o, std::int64_t v) { o.run.settings.Size = static_cast<std::int32_t>(v); }},
    {"--wasps", kInt32Min, kInt32Max, false,
     [](ToolOptions& o, std::int64_t v) { o.run.settings.Wasps = static_cast<std::int32_t>(v); }},
    {"--width", kInt16Min, kInt16Max, true,
     [](ToolOptions& o, std::int64_t v) { o.run.width = static_cast<std::int16_t>(v); }},
    {"--height", kInt16Min, kInt16Max, true,
     [](ToolOptions& o, std::int64_t v) { o.run.height = static_cast<std::int16_t>(v); }},
    {"--seed", 0, kUint32Max, false,
     [](ToolOptions& o, std::int64_t v) { o.run.seed = static_cast<std::uint32_t>(v); }},
    {"--ticks", 0, kUint32Max, false,
     [](ToolOptions& o, std::int64_t v) { o.run.ticks = static_cast<std::uint32_t>(v); }},
};

const IntegerOption* FindIntegerOption(const char* name) {
  for (const IntegerOption& option : kIntegerOptions) {
    if (std::strcmp(option.name, name) == 0) return &option;
  }
  return nullptr;
}

// A whole decimal integer, optional minus sign, nothing else.
bool ParseInteger(const char* text, std::int64_t& value) {
  const char* end = text + std::strlen(text);
  const auto [rest, error] = std::from_chars(text, end, value);
  // Parsing stops at the first character that doesn't fit, so "12px" yields 12 with rest short of
  // end and is refused. A number too big for 64 bits sets error instead.
  return error == std::errc() && rest == end && rest != text;
}

std::string StoreOutput(const char* text, ToolOptions& options) {
  if (*text == '\0') return "--output needs a file name";
  options.output = text;
  return {};
}

// Stores the option's value, or says why the text is not one.
std::string StoreInteger(const IntegerOption& option, const char* text, const ToolSyntax& syntax,
                         ToolOptions& options) {
  // With a minSize of 1, --width accepts 1 to 32767 instead of -32768 to 32767; options without
  // clientSize ignore minSize.
  const std::int64_t min =
      option.clientSize ? std::max<std::int64_t>(option.min, syntax.minSize) : option.min;
  std::int64_t value = 0;
  if (!ParseInteger(text, value) || value < min || value > option.max) {
    return std::string(option.name) + " takes an integer from " + std::to_string(min) + " to " +
           std::to_string(option.max) + ", not '" + text + "'";
  }
  option.store(options, value);
  return {};
}

}  // namespace

void StartFlock(const FlockRun& run) {
  // The seed goes in first, so that random numbers drawn during FlockInit depend on it.
  engine::SetRandomSeed(run.seed);
  engine::FlockInit(run.settings, run.width, run.height);
}

std::string ParseToolOptions(const ToolSyntax& syntax, int argc, const char* const* argv,
                             ToolOptions& options) {
  const std::string prefix = std::string(syntax.name) + ": ";
  const std::string tail = std::string("; usage: ") + syntax.usage;
  // Drops whatever the caller's object held; the tool's own tick count then replaces the default
  // of 1.
  options = ToolOptions{};
  options.run.ticks = syntax.defaultTicks;
  for (int i = 1; i < argc; ++i) {
    const char* name = argv[i];
    if (syntax.takesState && std::strcmp(name, "--state") == 0) {
      options.state = true;
      continue;
    }
    const bool isOutput = syntax.needsOutput && std::strcmp(name, "--output") == 0;
    const IntegerOption* integer = FindIntegerOption(name);
    if (!isOutput && integer == nullptr) return prefix + "unknown argument '" + name + "'" + tail;
    if (i + 1 >= argc) return prefix + name + " needs a value" + tail;
    // The next argument is taken as the value even if it looks like an option: "--output --seed"
    // names a file "--seed", while "--seed --ticks" fails as a bad integer. A repeated option
    // overwrites the earlier value.
    const char* text = argv[++i];
    const std::string problem = isOutput ? StoreOutput(text, options)
                                         : StoreInteger(*integer, text, syntax, options);
    if (!problem.empty()) return prefix + problem + tail;
  }
  // StoreOutput refuses an empty name, so an empty output here means --output never appeared.
  if (syntax.needsOutput && options.output.empty()) return prefix + "--output FILE is required" + tail;
  return {};
}

}  // namespace tools
