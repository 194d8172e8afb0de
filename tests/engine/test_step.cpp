// FlockStep: moving and drawing, steering to the nearest wasp, margins, speed and guards.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/flock.h"
#include "support.h"

namespace {

using enginetest::ArrangeDraw;
using enginetest::CanvasCall;
using enginetest::Ends;
using enginetest::PeekDraws;
using enginetest::RecordingCanvas;
using enginetest::RedrawCalls;

constexpr std::uint32_t kSeed = 2024;

// Two flitts and one wasp, so a step takes four flitt draws before the wasp's three.
class Step : public ::testing::Test {
 protected:
  void SetUp() override { Init({2, 12, 1}, 640, 480); }

  static void Init(const engine::FlockSettings& settings, std::int16_t width, std::int16_t height) {
    engine::SetRandomSeed(kSeed);
    engine::FlockInit(settings, width, height);
  }
  static void Place(engine::FlittRecord& f, double x, double y, double vx, double vy) {
    f = {x, y, vx, vy};
  }
  static void Place(engine::WaspRecord& w, double x, double y, double vx, double vy) {
    w = {x, y, vx, vy};
  }

  static constexpr int kWaspSpeedDraw = 5;
  static constexpr int kWaspTurnXDraw = 6;
  RecordingCanvas canvas;
};

TEST_F(Step, FlittMovesByTwiceItsVelocityAndDrawsBackwardsFromItsHead) {
  engine::ColourCycle();
  const engine::DrawnSegment old = engine::flock.FlittSegments[1];
  Place(engine::flock.Flitts[1], 20.0, 20.0, 1.0, 0.0);
  engine::FlockStep(canvas);
  EXPECT_EQ(engine::flock.Flitts[1].X, 22.0);
  EXPECT_EQ(engine::flock.Flitts[1].Y, 20.0);
  const std::vector<CanvasCall> first(canvas.calls.begin(), canvas.calls.begin() + 6);
  EXPECT_EQ(first, RedrawCalls(old, 0xFF0001u, {176, 160, 164, 160}));
  EXPECT_EQ(Ends(engine::flock.FlittSegments[1]), std::make_tuple(176, 160, 164, 160));
}

// The steering uses the wasp where it stood before this step, one third of the unit L1
// direction, the x jitter drawn before the y jitter, then the L1 rescaling.
TEST_F(Step, FlittSteersTowardsTheWaspsOldPositionWithJitterXThenY) {
  Place(engine::flock.Flitts[1], 20.0, 20.0, 1.0, 0.0);
  const std::vector<double> r = PeekDraws(kSeed, 2);
  engine::FlockStep(canvas);
  double vx = 1.0 + (34.0 - 22.0) / 78.0 + r[0] / 5.0;
  double vy = 0.0 + (34.0 - 20.0) / 78.0 + r[1] / 5.0;
  const double s = std::fabs(vx) + std::fabs(vy);
  vx = vx / s;
  vy = vy / s;
  EXPECT_EQ(engine::flock.Flitts[1].VX, vx);
  EXPECT_EQ(engine::flock.Flitts[1].VY, vy);
  EXPECT_NE(engine::flock.Wasps[1].X, 34.0);
}

struct NearestCase {
  double toWasp1;  // along +x from the flitt
  double toWasp2;  // along -y from the flitt
  int nearest;
};

// Wasp 1 lies to the right and wasp 2 above, so the flitt heads up (VY < 0) only when it
// steers towards wasp 2: the jitter alone never makes VY negative.
TEST_F(Step, FlittSteersTowardsTheNearestWaspTiesGoingToTheLowerIndex) {
  const NearestCase cases[] = {
      {5.0, 5.0, 1},          {5.0, 4.999, 2},     {4.999, 5.0, 1}, {5.0, 6.0, 1},
      {10000.0, 10000.0, 1},  {20000.0, 10000.0, 1}, {20000.0, 9999.0, 2}, {30.0, 0.5, 2},
  };
  for (const NearestCase& c : cases) {
    Init({2, 12, 2}, 640, 480);
    Place(engine::flock.Flitts[1], 5000.0, 5000.0, 0.0, 0.0);
    Place(engine::flock.Wasps[1], 5000.0 + c.toWasp1, 5000.0, 0.5, 0.5);
    Place(engine::flock.Wasps[2], 5000.0, 5000.0 - c.toWasp2, 0.5, 0.5);
    engine::FlockStep(canvas);
    const int steered = engine::flock.Flitts[1].VY < 0.0 ? 2 : 1;
    EXPECT_EQ(steered, c.nearest) << c.toWasp1 << " vs " << c.toWasp2;
  }
}

TEST_F(Step, EachCreatureBlacksOutItsLastSegmentThenDrawsFlittsInColourWaspsInWhite) {
  Init({120, 16, 10}, 1920, 1080);
  for (int tick = 1; tick <= 1600; ++tick) {
    const engine::Flock before = engine::flock;
    canvas.calls.clear();
    engine::ColourCycle();
    engine::FlockStep(canvas);
    const engine::Flock& after = engine::flock;
    ASSERT_EQ(canvas.calls.size(), 6u * (120 + 10));
    std::vector<CanvasCall> want;
    for (int i = 1; i <= 120; ++i) {
      const auto calls =
          RedrawCalls(before.FlittSegments[i], after.CurrentColour, after.FlittSegments[i]);
      want.insert(want.end(), calls.begin(), calls.end());
    }
    for (int k = 1; k <= 10; ++k) {
      const auto calls = RedrawCalls(before.WaspSegments[k], engine::kWhite, after.WaspSegments[k]);
      want.insert(want.end(), calls.begin(), calls.end());
    }
    ASSERT_EQ(canvas.calls, want) << "tick " << tick;
  }
}

TEST_F(Step, VelocitiesHaveL1LengthOneAfterEveryStep) {
  Init({120, 16, 10}, 1920, 1080);
  for (int tick = 0; tick < 300; ++tick) {
    engine::FlockStep(canvas);
    for (int i = 1; i <= 120; ++i) {
      const engine::FlittRecord& f = engine::flock.Flitts[i];
      ASSERT_NEAR(std::fabs(f.VX) + std::fabs(f.VY), 1.0, 1e-15) << i;
    }
    for (int k = 1; k <= 10; ++k) {
      const engine::WaspRecord& w = engine::flock.Wasps[k];
      ASSERT_NEAR(std::fabs(w.VX) + std::fabs(w.VY), 1.0, 1e-15) << k;
    }
  }
}

TEST_F(Step, TakesTwoDrawsPerFlittAndThreePerWasp) {
  const engine::FlockSettings cases[] = {{2, 12, 1}, {30, 12, 2}, {120, 16, 10}, {7, 2, 3}};
  for (const engine::FlockSettings& settings : cases) {
    Init(settings, 640, 480);
    const std::vector<double> draws =
        PeekDraws(kSeed + 1, 2 * settings.Flitts + 3 * settings.Wasps + 1);
    engine::FlockStep(canvas);
    EXPECT_EQ(engine::Random(), draws.back()) << settings.Flitts << " flitts";
  }
}

struct MarginCase {
  std::int16_t width, height;
  double x, y;    // where the wasp stands after its move
  double vx, vy;  // its heading, +-0.5 each
  bool bouncesX, bouncesY;
};

// The speed draw is arranged to be exactly 0.5, so the speed factor stays 0.5 and the wasp
// moves by exactly 1.5 x its heading onto (x, y). A bounce leaves the heading component at
// +-0.5 against the margin and the turn changes it by less than 0.25, so the final sign
// tells whether the margin fired.
TEST_F(Step, WaspBouncesOnlyStrictlyBeyondEachMargin) {
  const MarginCase cases[] = {
      {640, 480, 70.0, 30.0, 0.5, 0.5, false, false},
      {640, 480, 70.0001, 30.0, 0.5, 0.5, true, false},
      {645, 480, 70.0, 30.0, 0.5, 0.5, false, false},
      {645, 480, 70.0001, 30.0, 0.5, 0.5, true, false},
      {648, 480, 70.0001, 30.0, 0.5, 0.5, false, false},
      {648, 480, 71.0001, 30.0, 0.5, 0.5, true, false},
      {640, 480, 10.0, 30.0, -0.5, 0.5, false, false},
      {640, 480, 9.9999, 30.0, -0.5, 0.5, true, false},
      {640, 480, 30.0, 10.0, 0.5, -0.5, false, false},
      {640, 480, 30.0, 9.9999, 0.5, -0.5, false, true},
      {640, 480, 30.0, 50.0, 0.5, 0.5, false, false},
      {640, 480, 30.0, 50.0001, 0.5, 0.5, false, true},
      {640, 487, 30.0, 50.0001, 0.5, 0.5, false, true},
      {640, 480, 75.0, 55.0, 0.5, 0.5, true, true},
      {640, 480, 5.0, 5.0, -0.5, -0.5, true, true},
      // Narrower or lower than 160 pixels both margins of an axis fire, in the order right,
      // left, top, bottom, so left and bottom have the last word.
      {100, 480, 5.0, 30.0, 0.5, 0.5, false, false},
      {640, 100, 30.0, 5.0, 0.5, 0.5, false, true},
      {100, 100, 5.0, 5.0, -0.5, -0.5, true, false},
  };
  for (const MarginCase& c : cases) {
    Init({2, 12, 1}, c.width, c.height);
    Place(engine::flock.Wasps[1], c.x - 1.5 * c.vx, c.y - 1.5 * c.vy, c.vx, c.vy);
    engine::flock.WaspSpeed[1] = 0.5;
    ArrangeDraw(kWaspSpeedDraw, enginetest::kDrawHalf);
    engine::FlockStep(canvas);
    const engine::WaspRecord& w = engine::flock.Wasps[1];
    EXPECT_EQ(w.VX * c.vx < 0.0, c.bouncesX) << c.width << " wide, x " << c.x;
    EXPECT_EQ(w.VY * c.vy < 0.0, c.bouncesY) << c.height << " high, y " << c.y;
    EXPECT_NEAR(w.X, c.x, 1e-12) << "the margin moves no wasp";
  }
}

// The bounce forces the sign and rescales the heading before the random turn is added.
TEST_F(Step, BounceRescalesTheHeadingBeforeTheTurn) {
  Place(engine::flock.Wasps[1], 30.0 - 0.75, 5.0 + 2.25, 0.5, -1.5);
  engine::flock.WaspSpeed[1] = 0.5;
  const std::uint32_t seed = enginetest::SeedBefore(enginetest::kDrawHalf, kWaspSpeedDraw);
  const std::vector<double> r = PeekDraws(seed, kWaspTurnXDraw + 1);
  engine::FlockStep(canvas);
  EXPECT_EQ(engine::flock.Wasps[1].Y, 5.0);
  double vx = 0.25 + (r[5] - 0.5) / 2.0;
  double vy = 0.75 + (r[6] - 0.5) / 2.0;
  const double sum = std::fabs(vx) + std::fabs(vy);
  EXPECT_EQ(engine::flock.Wasps[1].VX, vx / sum);
  EXPECT_EQ(engine::flock.Wasps[1].VY, vy / sum);
}

TEST_F(Step, TouchesOnlyTheEntriesInUse) {
  Init({120, 16, 10}, 640, 480);
  for (int tick = 0; tick < 5; ++tick) engine::FlockStep(canvas);
  Init({2, 12, 1}, 640, 480);
  const engine::Flock before = engine::flock;
  engine::FlockStep(canvas);
  for (int i = 3; i <= engine::kMaxFlitts; ++i) {
    EXPECT_EQ(engine::flock.Flitts[i].X, before.Flitts[i].X) << i;
    EXPECT_EQ(engine::flock.Flitts[i].VY, before.Flitts[i].VY) << i;
    EXPECT_EQ(Ends(engine::flock.FlittSegments[i]), Ends(before.FlittSegments[i])) << i;
  }
  for (int k = 2; k <= engine::kMaxWasps; ++k) {
    EXPECT_EQ(engine::flock.Wasps[k].Y, before.Wasps[k].Y) << k;
    EXPECT_EQ(engine::flock.WaspSpeed[k], before.WaspSpeed[k]) << k;
    EXPECT_EQ(Ends(engine::flock.WaspSegments[k]), Ends(before.WaspSegments[k])) << k;
  }
}

struct SpeedCase {
  double before;
  double after;  // with the speed draw at exactly 0.75
};

TEST_F(Step, WaspSpeedFactorFollowsItsRegimeWithBothThresholdsInTheMiddle) {
  const SpeedCase cases[] = {
      {1.3, 1.3 - 0.1875},
      {1.2000000000000002, 1.2000000000000002 - 0.1875},
      {1.2, 1.2 + 0.0625},
      {0.7, 0.7 + 0.0625},
      {0.2, 0.2 + 0.0625},
      {0.19999999999999998, 0.19999999999999998 + 0.1875},
      {0.1, 0.1 + 0.1875},
  };
  for (const SpeedCase& c : cases) {
    engine::flock.WaspSpeed[1] = c.before;
    Place(engine::flock.Wasps[1], 30.0, 30.0, 0.5, 0.5);
    ArrangeDraw(kWaspSpeedDraw, enginetest::kDrawThreeQuarters);
    engine::FlockStep(canvas);
    EXPECT_EQ(engine::flock.WaspSpeed[1], c.after) << c.before;
    EXPECT_EQ(engine::flock.Wasps[1].X, 30.0 + 0.5 * (c.after + 1.0)) << c.before;
  }
}

TEST_F(Step, WaspSpeedFactorStaysWithinItsBoundsOverALongRun) {
  Init({120, 16, 10}, 1920, 1080);
  for (int tick = 0; tick < 20000; ++tick) {
    const engine::Flock before = engine::flock;
    engine::FlockStep(canvas);
    canvas.calls.clear();
    for (int k = 1; k <= 10; ++k) {
      const double was = before.WaspSpeed[k];
      const double now = engine::flock.WaspSpeed[k];
      ASSERT_GE(now, 0.075);
      ASSERT_LT(now, 1.325);
      if (was > 1.2) {
        ASSERT_LE(now, was);
      } else if (was < 0.2) {
        ASSERT_GE(now, was);
      } else {
        ASSERT_LE(std::fabs(now - was), 0.125);
      }
    }
  }
}

TEST_F(Step, FlittExactlyOnItsWaspOnlyJittersAndStaysFinite) {
  Place(engine::flock.Flitts[1], 33.0, 33.0, 0.5, 0.5);
  const std::vector<double> r = PeekDraws(kSeed, 2);
  engine::FlockStep(canvas);
  const engine::FlittRecord& f = engine::flock.Flitts[1];
  ASSERT_TRUE(std::isfinite(f.VX) && std::isfinite(f.VY));
  const double vx = 0.5 + r[0] / 5.0;
  const double vy = 0.5 + r[1] / 5.0;
  EXPECT_EQ(f.VX, vx / (vx + vy));
  EXPECT_EQ(f.VY, vy / (vx + vy));
}

// Turn draws of exactly 0.5 and 0.5 + 2^-32 cancel the heading (0, -2^-33): the heading
// stays (0, 0) rather than NaN, and the next step's turn gives the wasp a heading again.
TEST_F(Step, WaspTurnedToAZeroHeadingStaysFiniteAndRecovers) {
  Place(engine::flock.Wasps[1], 30.0, 30.0, 0.0, -std::ldexp(1.0, -33));
  ArrangeDraw(kWaspTurnXDraw, enginetest::kDrawHalf);
  engine::FlockStep(canvas);
  EXPECT_EQ(engine::flock.Wasps[1].VX, 0.0);
  EXPECT_EQ(engine::flock.Wasps[1].VY, 0.0);
  for (int tick = 0; tick < 50; ++tick) engine::FlockStep(canvas);
  const engine::WaspRecord& w = engine::flock.Wasps[1];
  ASSERT_TRUE(std::isfinite(w.X) && std::isfinite(w.Y));
  EXPECT_NEAR(std::fabs(w.VX) + std::fabs(w.VY), 1.0, 1e-15);
}

TEST_F(Step, FirstStepAfterAnotherInitBlacksOutTheSegmentsOfThePreviousRun) {
  Init({30, 12, 2}, 640, 480);
  for (int tick = 0; tick < 10; ++tick) engine::FlockStep(canvas);
  const engine::Flock before = engine::flock;
  Init({120, 16, 10}, 1920, 1080);
  canvas.calls.clear();
  engine::FlockStep(canvas);
  for (int i = 1; i <= 120; ++i) {
    const CanvasCall* erase = &canvas.calls[6u * (i - 1)];
    const engine::DrawnSegment& old = before.FlittSegments[i];
    EXPECT_EQ(erase[0], CanvasCall::Pen(engine::kBlack));
    EXPECT_EQ(erase[1], CanvasCall::Move(old.x1, old.y1)) << i;
    EXPECT_EQ(erase[2], CanvasCall::Line(old.x2, old.y2)) << i;
  }
  for (int k = 1; k <= 10; ++k) {
    const CanvasCall* erase = &canvas.calls[6u * (120 + k - 1)];
    const engine::DrawnSegment& old = before.WaspSegments[k];
    EXPECT_EQ(erase[1], CanvasCall::Move(old.x1, old.y1)) << k;
    EXPECT_EQ(erase[2], CanvasCall::Line(old.x2, old.y2)) << k;
  }
}

}  // namespace
