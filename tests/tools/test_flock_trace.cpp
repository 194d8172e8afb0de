// flock-trace as a process: its arguments and its exact output format (the golden traces are
// compared by tests/tools/golden_trace.cmake).
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/flock.h"
#include "process.h"
#include "tools/options.h"

namespace {

using toolstest::ProcessResult;
using toolstest::RunProcess;
using toolstest::SplitLines;

ProcessResult Trace(const std::vector<std::string>& args) { return RunProcess(FLOCK_TRACE, args); }

// Runs the engine in this process as a fresh flock-trace process would and prints the same
// calls; a fresh process starts with all-zero drawn segments.
class ExpectedTrace final : public engine::Canvas {
 public:
  // Blue is the high byte and so is printed first: red 1, green 0, blue 255 gives ff0001.
  void SetPenColor(engine::Colour colour) override { Add("pen %06x", colour); }
  // The 16-bit coordinates are promoted to int on their way through the variable arguments, so %d
  // fits them.
  void MoveTo(std::int16_t x, std::int16_t y) override { Add("move %d %d", x, y); }
  void LineTo(std::int16_t x, std::int16_t y) override { Add("line %d %d", x, y); }

  // FlockTick calls back into the three overrides above, which append to lines_ in the order of
  // the calls. The lines are not cleared, so each run needs a new object. The final state stays in
  // engine::flock, where the state test reads it. With run.ticks at 0 the result is empty.
  std::vector<std::string> Run(const tools::FlockRun& run) {
    engine::flock = engine::Flock{};
    tools::StartFlock(run);
    for (std::uint32_t tick = 1; tick <= run.ticks; ++tick) {
      Add("tick %u", tick);
      engine::FlockTick(*this);
    }
    return lines_;
  }

 private:
  template <typename... Args>
  void Add(const char* format, Args... args) {
    // Ample for the longest lines, such as "move -32768 -32768" with 18 characters; snprintf would
    // cut a longer one rather than overrun the buffer.
    char line[64];
    std::snprintf(line, sizeof line, format, args...);
    lines_.emplace_back(line);
  }
  std::vector<std::string> lines_;
};

TEST(FlockTrace, BadArgumentsGiveOneLineOnStandardErrorAndStatus2) {
  // Numbers must be plain decimal digits with at most a minus sign, and in range. The range cases
  // lie one step outside: 2147483648 for a signed 32-bit value, 32768 for a signed 16-bit one,
  // 4294967296 for the unsigned seed.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},           {"--flitts"},           {"--flitts", "x"},
      {"--flitts", "1.5"},   {"--flitts", "+5"},     {"--flitts", " 5"},
      {"--flitts", ""},      {"--flitts", "2147483648"}, {"--size", "-2147483649"},
      {"--width", "32768"},  {"--height", "-32769"}, {"--seed", "-1"},
      {"--seed", "4294967296"}, {"--ticks", "-1"},   {"--ticks", "1e3"},
      {"--state", "extra"},  {"--output", "x.png"},  {"--seed=5"},
      {"5"},                 {"--ticks", "2", "--wasps"},
  };
  for (const auto& args : cases) {
    const ProcessResult result = Trace(args);
    const std::string shown = args[0] + (args.size() > 1 ? " " + args[1] : "");
    EXPECT_EQ(result.status, 2) << shown;
    EXPECT_EQ(result.out, "") << shown;
    // Must come before the line-break check: for empty text find gives npos and size() - 1 wraps
    // to the same value, so that check would pass.
    ASSERT_FALSE(result.err.empty()) << shown;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << shown << ": " << result.err;
    EXPECT_EQ(result.err.rfind("flock-trace: ", 0), 0u) << result.err;
  }
}

TEST(FlockTrace, AcceptsTheEndsOfEveryRange) {
  // The last values inside the limits that the test above oversteps by one. Zero and negative
  // sizes are valid here, whereas flock-render refuses a width of 0.
  const std::vector<std::vector<std::string>> cases = {
      {"--flitts", "-2147483648", "--size", "2147483647", "--wasps", "0"},
      {"--seed", "4294967295"},
      {"--seed", "0", "--width", "-32768", "--height", "32767"},
      {"--width", "0", "--height", "0", "--ticks", "0"},
  };
  for (const auto& args : cases) {
    const ProcessResult result = Trace(args);
    EXPECT_EQ(result.status, 0) << args[0] << " " << args[1] << ": " << result.err;
    EXPECT_EQ(result.err, "");
  }
}

TEST(FlockTrace, EveryLineIsATickAPenAMoveOrALine) {
  const ProcessResult result = Trace({"--ticks", "3", "--flitts", "120", "--wasps", "10"});
  ASSERT_EQ(result.status, 0);
  const std::regex line("tick [1-9][0-9]*|pen [0-9a-f]{6}|(move|line) -?[0-9]+ -?[0-9]+");
  const std::vector<std::string> lines = SplitLines(result.out);
  // Each tick gives its own line and six calls for each of the 120 + 10 creatures: pen, move and
  // line to black out the old segment, then the same to draw the new one. That makes 3 * 781 =
  // 2343 lines.
  ASSERT_EQ(lines.size(), 3u * (1 + 6 * 130));
  for (const std::string& l : lines) ASSERT_TRUE(std::regex_match(l, line)) << l;
  EXPECT_EQ(result.out.back(), '\n');
}

// Defaults: 30 flitts, Size 12, 2 wasps, 640 x 480, seed 0, one tick. The first colour is
// (1, 0, 255), blue high: ff0001; wasps are white; every first black-out is the zero segment.
TEST(FlockTrace, DefaultRunIsOneTickOfTheDefaultFlock) {
  const ProcessResult result = Trace({});
  ASSERT_EQ(result.status, 0);
  const std::vector<std::string> lines = SplitLines(result.out);
  ASSERT_EQ(lines.size(), 1u + 6 * 32);
  EXPECT_EQ(lines[0], "tick 1");
  for (int creature = 0; creature < 32; ++creature) {
    // Skips the tick line and six lines for each earlier creature, so creature 2 starts at
    // lines[13]. Flitts come first, as 0 to 29, then the wasps, as 30 and 31.
    const std::string* calls = &lines[1 + 6 * creature];
    EXPECT_EQ(calls[0], "pen 000000");
    EXPECT_EQ(calls[1], "move 0 0");
    EXPECT_EQ(calls[2], "line 0 0");
    EXPECT_EQ(calls[3], creature < 30 ? "pen ff0001" : "pen ffffff") << creature;
  }
  // A default FlockRun has to hold the same defaults as the tool without arguments, or the two
  // traces part.
  EXPECT_EQ(lines, ExpectedTrace().Run(tools::FlockRun{}));
}

TEST(FlockTrace, MatchesTheEngineCallForCallForAnyRun) {
  tools::FlockRun run;
  run.settings = {500, 1, 0};
  run.width = 645;
  run.height = 301;
  run.seed = 4294967295u;
  run.ticks = 40;
  const ProcessResult result = Trace({"--flitts", "500", "--size", "1", "--wasps", "0", "--width",
                                      "645", "--height", "301", "--seed", "4294967295", "--ticks",
                                      "40"});
  ASSERT_EQ(result.status, 0);
  EXPECT_EQ(SplitLines(result.out), ExpectedTrace().Run(run));
}

// Reads the whole text as one number, "inf" and "nan" included. The callers compare without
// tolerance, so the tool must print enough digits to give back the same value.
double Real(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  EXPECT_EQ(*end, '\0') << text;
  return value;
}

// The state lines read back as exactly the engine's values.
TEST(FlockTrace, StateListsEveryFlittEveryWaspAndTheColour) {
  const ProcessResult result =
      Trace({"--flitts", "7", "--wasps", "3", "--ticks", "260", "--seed", "11", "--state"});
  ASSERT_EQ(result.status, 0);
  tools::FlockRun run;
  run.settings = {7, 12, 3};
  run.seed = 11;
  run.ticks = 260;
  // Run for its effect on engine::flock alone; the returned lines are not needed.
  ExpectedTrace().Run(run);
  const engine::Flock& flock = engine::flock;

  std::vector<std::string> lines = SplitLines(result.out);
  // The state is the end of the output, after the trace of the 260 ticks: 7 flitts, 3 wasps and
  // the colour make 11 lines. Without this check, end() - 11 could lie before the beginning.
  ASSERT_GE(lines.size(), 11u);
  lines.erase(lines.begin(), lines.end() - 11);
  const std::string real = "(-?[0-9.e+-]+|-?inf|nan)";
  const std::regex flittLine("flitt ([1-7]) " + real + " " + real + " " + real + " " + real);
  const std::regex waspLine("wasp ([1-3]) " + real + " " + real + " " + real + " " + real + " " + real);
  // The engine's arrays count from 1 and the lines from 0, so flitt i is in lines[i - 1]. Wasp k
  // follows the seven flitts in lines[6 + k], which puts wasp 1 in lines[7].
  for (int i = 1; i <= 7; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i - 1], m, flittLine)) << lines[i - 1];
    EXPECT_EQ(std::stoi(m[1]), i);
    EXPECT_EQ(Real(m[2]), flock.Flitts[i].X);
    EXPECT_EQ(Real(m[3]), flock.Flitts[i].Y);
    EXPECT_EQ(Real(m[4]), flock.Flitts[i].VX);
    EXPECT_EQ(Real(m[5]), flock.Flitts[i].VY);
  }
  for (int k = 1; k <= 3; ++k) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[6 + k], m, waspLine)) << lines[6 + k];
    EXPECT_EQ(std::stoi(m[1]), k);
    EXPECT_EQ(Real(m[2]), flock.Wasps[k].X);
    EXPECT_EQ(Real(m[3]), flock.Wasps[k].Y);
    EXPECT_EQ(Real(m[4]), flock.Wasps[k].VX);
    EXPECT_EQ(Real(m[5]), flock.Wasps[k].VY);
    EXPECT_EQ(Real(m[6]), flock.WaspSpeed[k]);
  }
  EXPECT_EQ(lines[10], "colour 1 254 0 249");
}

TEST(FlockTrace, StateWithoutTicksIsTheStartState) {
  const ProcessResult result = Trace({"--ticks", "0", "--state", "--flitts", "2", "--wasps", "1"});
  ASSERT_EQ(result.status, 0);
  const std::vector<std::string> lines = SplitLines(result.out);
  // No tick has run, so there is no trace before the state: two flitts, one wasp and the colour.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("flitt 1 ", 0), 0u);
  EXPECT_EQ(lines[1].rfind("flitt 2 ", 0), 0u);
  // The fields are those the test above reads: X, Y, VX, VY and then the wasp's speed.
  EXPECT_EQ(lines[2], "wasp 1 34 34 -0.5 -0.5 0.5");
  EXPECT_EQ(lines[3], "colour 0 0 0 255");
}

}  // namespace
