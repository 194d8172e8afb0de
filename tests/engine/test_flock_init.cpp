// FlockInit: clamping, the start state of flitts, wasps and colours, and what it keeps.
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/flock.h"
#include "support.h"

namespace {

using enginetest::Ends;
using enginetest::NullCanvas;
using enginetest::PeekDraws;

// The extremes show that clamping holds at both ends of the 32-bit range, where a comparison made
// by subtracting could overflow.
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// The settings must already lie within the clamping ranges, because the test expects them to be
// stored unchanged.
struct StartCase {
  engine::FlockSettings settings;
  std::int16_t width;
  std::int16_t height;
};

class StartState : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartState, FlittsLieOnTheClientAreaAndWaspsShareTheirStartPoint) {
  const StartCase& c = GetParam();
  engine::SetRandomSeed(99);
  engine::FlockInit(c.settings, c.width, c.height);
  const engine::Flock& flock = engine::flock;
  // These are assertions that stop the test, since the loops below use the stored counts as array
  // bounds.
  ASSERT_EQ(flock.FlittCount, c.settings.Flitts);
  ASSERT_EQ(flock.WaspCount, c.settings.Wasps);
  ASSERT_EQ(flock.Size, c.settings.Size);
  EXPECT_EQ(flock.ClientWidth, c.width);
  EXPECT_EQ(flock.ClientHeight, c.height);
  for (int i = 1; i <= flock.FlittCount; ++i) {
    const engine::FlittRecord& f = flock.Flitts[i];
    EXPECT_GE(f.X, 0.0);
    // A draw is below 1, so the bound is strict: flitts start in the top left eighth of each axis.
    // Dividing by 8.0 keeps the fraction, as in 645 / 8.0 = 80.625.
    EXPECT_LT(f.X, c.width / 8.0);
    EXPECT_GE(f.Y, 0.0);
    EXPECT_LT(f.Y, c.height / 8.0);
    // VX and VY come from two separate angles, so each is bounded by 1 but the pair need not have
    // length one.
    EXPECT_LE(std::fabs(f.VX), 1.0);
    EXPECT_LE(std::fabs(f.VY), 1.0);
  }
  for (int k = 1; k <= flock.WaspCount; ++k) {
    // The wasps' start point is fixed, whatever the client size or the seed.
    EXPECT_EQ(flock.Wasps[k].X, 34.0);
    EXPECT_EQ(flock.Wasps[k].Y, 34.0);
    EXPECT_EQ(flock.Wasps[k].VX, -0.5);
    EXPECT_EQ(flock.Wasps[k].VY, -0.5);
    EXPECT_EQ(flock.WaspSpeed[k], 0.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartState,
                         ::testing::Values(StartCase{{2, 2, 1}, 640, 480},
                                           StartCase{{30, 12, 2}, 645, 301},
                                           StartCase{{120, 16, 10}, 1920, 1080},
                                           StartCase{{120, 16, 10}, 32767, 32767}));

// Flitt 1 from seed 0 takes the generator's first four values: the two angles, then the
// two position fractions.
TEST(FlockInit, FirstFlittTakesTheFirstFourDrawsInOrder) {
  // PeekDraws puts the generator back at seed 0, so FlockInit receives these same four values.
  const std::vector<double> u = PeekDraws(0, 4);
  engine::FlockInit({}, 640, 480);
  const engine::FlittRecord& f = engine::flock.Flitts[1];
  // The velocities get a tolerance because the engine's sine and cosine may differ from the
  // library's in the last place; the positions below are plain arithmetic and must match exactly.
  EXPECT_NEAR(f.VX, std::cos(u[0] * 6.28318), 1e-15);
  EXPECT_NEAR(f.VY, std::sin(u[1] * 6.28318), 1e-15);
  EXPECT_EQ(f.X, 640 * u[2] / 8);
  EXPECT_EQ(f.Y, 480 * u[3] / 8);
}

TEST(FlockInit, TakesFourDrawsPerFlittAndNoneForWasps) {
  for (std::int32_t flitts : {2, 30, 120}) {
    // One draw more than needed is peeked: with 2 flitts, FlockInit uses up eight and the next
    // Random must return the ninth. A single draw for a wasp would shift the sequence and show up
    // here.
    const std::vector<double> draws = PeekDraws(5, 4 * flitts + 1);
    engine::FlockInit({flitts, 12, 10}, 640, 480);
    EXPECT_EQ(engine::Random(), draws.back()) << flitts;
  }
}

struct ClampCase {
  engine::FlockSettings given;
  engine::FlockSettings stored;
};

TEST(FlockInit, ClampsEachSettingIntoItsRange) {
  // The order is flitts, size, wasps, with ranges 2 to 120, 2 to 16 and 1 to 10. 65538 is 65536 +
  // 2, so cutting it to 16 bits before clamping would give 2 instead of the upper limit.
  const ClampCase cases[] = {
      {{500, 12, 0}, {120, 12, 1}},
      {{1, 1, 11}, {2, 2, 10}},
      {{2, 2, 1}, {2, 2, 1}},
      {{120, 16, 10}, {120, 16, 10}},
      {{121, 17, 10}, {120, 16, 10}},
      {{kInt32Min, kInt32Min, kInt32Min}, {2, 2, 1}},
      {{kInt32Max, kInt32Max, kInt32Max}, {120, 16, 10}},
      {{65538, 65538, 65538}, {120, 16, 10}},
  };
  for (const ClampCase& c : cases) {
    engine::FlockInit(c.given, 640, 480);
    EXPECT_EQ(engine::flock.FlittCount, c.stored.Flitts) << c.given.Flitts;
    EXPECT_EQ(engine::flock.Size, c.stored.Size) << c.given.Size;
    EXPECT_EQ(engine::flock.WaspCount, c.stored.Wasps) << c.given.Wasps;
  }
}

TEST(FlockInit, RestartsTheColourCycleAtBlue) {
  engine::FlockInit({}, 640, 480);
  // After 700 ticks the cycle stands in phase 2 with red 254, green 191 and blue 0, so each field
  // checked below has to be reset to pass.
  for (int tick = 0; tick < 700; ++tick) engine::ColourCycle();
  engine::FlockInit({}, 640, 480);
  EXPECT_EQ(engine::flock.Phase, 0);
  EXPECT_EQ(engine::flock.Red, 0);
  EXPECT_EQ(engine::flock.Green, 0);
  EXPECT_EQ(engine::flock.Blue, 255);
  // The current colour stays 0 although blue is 255, since the first ColourCycle call is what
  // composes it.
  EXPECT_EQ(engine::flock.CurrentColour, 0u);
}

TEST(FlockInit, SecondInitReplacesTheFlockButKeepsTheDrawnSegments) {
  engine::SetRandomSeed(3);
  // The largest flock comes first so that its ticks draw into every segment slot, including those
  // the small flock will not use.
  engine::FlockInit({120, 16, 10}, 1920, 1080);
  NullCanvas canvas;
  for (int tick = 0; tick < 25; ++tick) engine::FlockTick(canvas);
  // This must be a copy, as the next FlockInit overwrites the flock in place; `after` can be a
  // reference.
  const engine::Flock before = engine::flock;

  engine::FlockInit({2, 2, 1}, 640, 480);
  const engine::Flock& after = engine::flock;
  EXPECT_EQ(after.FlittCount, 2);
  EXPECT_EQ(after.WaspCount, 1);
  EXPECT_EQ(after.ClientWidth, 640);
  EXPECT_NE(after.Flitts[1].X, before.Flitts[1].X);
  EXPECT_EQ(after.Wasps[1].X, 34.0);
  // All slots are compared, not just the two in use: the next step needs the old ends to black out
  // what is still on the canvas.
  for (int i = 1; i <= engine::kMaxFlitts; ++i) {
    EXPECT_EQ(Ends(after.FlittSegments[i]), Ends(before.FlittSegments[i])) << i;
  }
  for (int k = 1; k <= engine::kMaxWasps; ++k) {
    EXPECT_EQ(Ends(after.WaspSegments[k]), Ends(before.WaspSegments[k])) << k;
  }
}

}  // namespace
