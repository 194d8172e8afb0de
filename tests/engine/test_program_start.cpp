// The state a fresh process starts from, before anything has seeded, placed or drawn.
// One test only, so that nothing else in the process has touched the program-wide state.
#include <gtest/gtest.h>

#include "engine/flock.h"
#include "support.h"

namespace {

using enginetest::CanvasCall;
using enginetest::Ends;
using enginetest::RecordingCanvas;

TEST(ProgramStart, FirstFlockComesFromSeedZeroAndFirstStepBlacksOutTheZeroSegment) {
  const std::tuple<int, int, int, int> zero{0, 0, 0, 0};
  for (int i = 1; i <= engine::kMaxFlitts; ++i) EXPECT_EQ(Ends(engine::flock.FlittSegments[i]), zero);
  for (int k = 1; k <= engine::kMaxWasps; ++k) EXPECT_EQ(Ends(engine::flock.WaspSegments[k]), zero);

  engine::FlockInit({}, 640, 480);
  const engine::Flock unseeded = engine::flock;
  RecordingCanvas canvas;
  engine::FlockStep(canvas);
  const int creatures = engine::flock.FlittCount + engine::flock.WaspCount;
  ASSERT_EQ(canvas.calls.size(), 6u * creatures);
  for (int c = 0; c < creatures; ++c) {
    const CanvasCall* erase = &canvas.calls[6u * c];
    EXPECT_EQ(erase[0], CanvasCall::Pen(engine::kBlack));
    EXPECT_EQ(erase[1], CanvasCall::Move(0, 0));
    EXPECT_EQ(erase[2], CanvasCall::Line(0, 0));
  }

  engine::SetRandomSeed(0);
  engine::FlockInit({}, 640, 480);
  for (int i = 1; i <= engine::flock.FlittCount; ++i) {
    EXPECT_EQ(engine::flock.Flitts[i].X, unseeded.Flitts[i].X);
    EXPECT_EQ(engine::flock.Flitts[i].Y, unseeded.Flitts[i].Y);
    EXPECT_EQ(engine::flock.Flitts[i].VX, unseeded.Flitts[i].VX);
    EXPECT_EQ(engine::flock.Flitts[i].VY, unseeded.Flitts[i].VY);
  }
}

}  // namespace
