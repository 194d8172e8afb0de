// The colour cycle: the six-phase ramp, its turning points and its period.
#include <tuple>

#include <gtest/gtest.h>

#include "engine/flock.h"

namespace {

using ColourState = std::tuple<int, int, int, int>;  // phase, red, green, blue

// Copies the program-wide flock's colour fields into a value, so a state can be kept and compared
// after later ticks have changed the flock.
ColourState State() {
  return {engine::flock.Phase, engine::flock.Red, engine::flock.Green, engine::flock.Blue};
}

class ColourCycle : public ::testing::Test {
 protected:
  // The flock outlives each test, so the cycle is restarted here at phase 0 with red 0, green 0
  // and blue 255; the tests count their ticks from that state.
  void SetUp() override { engine::FlockInit({}, 640, 480); }
  static void Run(int ticks) {
    for (int tick = 0; tick < ticks; ++tick) engine::ColourCycle();
  }
};

struct Milestone {
  int ticks;
  ColourState state;
};

TEST_F(ColourCycle, PassesEachTurningPointOnTime) {
  // Blue starts at 255 but later climbs only to 254, so its first fall takes 255 ticks (254 to
  // 509) and its second 254 (1779 to 2033).
  const Milestone milestones[] = {
      {1, {0, 1, 0, 255}},      {253, {0, 253, 0, 255}}, {254, {1, 254, 0, 255}},
      {255, {1, 254, 0, 254}},  {508, {1, 254, 0, 1}},   {509, {2, 254, 0, 0}},
      {763, {3, 254, 254, 0}},  {1017, {4, 0, 254, 0}},  {1271, {5, 0, 254, 254}},
      {1525, {0, 0, 0, 254}},   {1526, {0, 1, 0, 254}},  {1525 + 254, {1, 254, 0, 254}},
      {1525 + 508, {2, 254, 0, 0}},
  };
  int done = 0;
  for (const Milestone& m : milestones) {
    // The milestones hold totals since SetUp, so only the difference is run and the table must
    // stay in ascending order.
    Run(m.ticks - done);
    done = m.ticks;
    EXPECT_EQ(State(), m.state) << "after " << m.ticks << " ticks";
  }
}

TEST_F(ColourCycle, ComposesTheCurrentColourRedLowBlueHigh) {
  for (int tick = 1; tick <= 1600; ++tick) {
    engine::ColourCycle();
    const engine::Colour want =
        engine::flock.Red + 256u * engine::flock.Green + 65536u * engine::flock.Blue;
    ASSERT_EQ(engine::flock.CurrentColour, want) << tick;
  }
  engine::FlockInit({}, 640, 480);
  engine::ColourCycle();
  EXPECT_EQ(engine::flock.CurrentColour, 0xFF0001u);
}

TEST_F(ColourCycle, RepeatsEvery1524TicksAfterTheFirstCycle) {
  constexpr int kPeriod = 1524;
  Run(1525);
  // Entry 0 is the state after tick 1526 and the last entry the state after tick 3049, one full
  // period past tick 1525.
  ColourState cycle[kPeriod];
  for (ColourState& state : cycle) {
    engine::ColourCycle();
    state = State();
    const auto [phase, red, green, blue] = state;
    ASSERT_LE(red, 254);
    ASSERT_LE(green, 254);
    ASSERT_LE(blue, 254);
  }
  for (int round = 0; round < 2; ++round) {
    for (const ColourState& state : cycle) {
      engine::ColourCycle();
      ASSERT_EQ(State(), state);
    }
  }
  // No shorter period: the state after the first cycle does not come back sooner.
  for (int k = 0; k + 1 < kPeriod; ++k) ASSERT_NE(cycle[k], cycle[kPeriod - 1]) << k;
}

TEST_F(ColourCycle, FirstCycleLasts1525Ticks) {
  // One tick short of the wrap, green still has its last step to fall: 255 + 5 x 254 = 1525.
  Run(1524);
  EXPECT_EQ(State(), ColourState(5, 0, 1, 254));
  engine::ColourCycle();
  EXPECT_EQ(State(), ColourState(0, 0, 0, 254));
}

}  // namespace
