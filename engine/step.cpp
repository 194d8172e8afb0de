// The flock step: every flitt moves, is redrawn and steers to its nearest wasp; then every
// wasp changes speed, moves, is redrawn, bounces off the margins and turns. A tick is the
// colour step, then this.
#include <cmath>

#include "engine/flock.h"
#include "engine/numbers.h"

namespace engine {

namespace {

// Positions are in world units (kPixelsPerUnit pixels), velocities in world units per step
// (a flitt moves by twice its velocity), and every change below is made once per step.

// The nearest-wasp search starts from this L1 distance in world units: a wasp farther away
// than this is never nearer than wasp 1.
constexpr double kNearestSearchStart = 10000.0;
// The pull towards the nearest wasp is its unit L1 direction over this: it adds up to a third
// of a world unit per step to a flitt's velocity.
constexpr double kAttractionFactor = 3.0;
// Each velocity component of a flitt gains a random jitter in [0, 1 / this) world units per
// step.
constexpr double kJitterDivisor = 5.0;
// A wasp's speed factor (a plain number that scales its step) only falls above kFastSpeed,
// only rises below kSlowSpeed, and changes by less than 1 / kSpeedChangeDivisor a step.
constexpr double kFastSpeed = 1.2;
constexpr double kSlowSpeed = 0.2;
constexpr double kSpeedChangeDivisor = 4.0;
// A wasp moves by its heading times its speed factor plus this, in world units per step.
constexpr double kWaspStepBase = 1.0;
// A wasp turns back when closer than this many world units to an edge (80 pixels).
constexpr int kWallMargin = 10;
// Each component of a wasp's heading turns by a random amount in [-1/2, 1/2) over this
// (a quarter either way) before the heading is rescaled to L1 length 1.
constexpr double kTurnDivisor = 2.0;
constexpr Colour kEraseColour = kBlack;
constexpr Colour kWaspColour = kWhite;

double L1Distance(const WaspRecord& wasp, const FlittRecord& flitt) {
  return std::fabs(wasp.X - flitt.X) + std::fabs(wasp.Y - flitt.Y);
}

// Blacks out the segment last drawn, then draws the one from the head (x, y) backwards
// along (vx, vy) in colour, and keeps it for the next step.
void Redraw(Canvas& canvas, DrawnSegment& segment, Colour colour, double x, double y, double vx,
            double vy) {
  canvas.SetPenColor(kEraseColour);
  canvas.MoveTo(segment.x1, segment.y1);
  canvas.LineTo(segment.x2, segment.y2);
  canvas.SetPenColor(colour);
  segment.x1 = ToPixel(kPixelsPerUnit * x);
  segment.y1 = ToPixel(kPixelsPerUnit * y);
  segment.x2 = ToPixel(kPixelsPerUnit * x - vx * flock.Size);
  segment.y2 = ToPixel(kPixelsPerUnit * y - vy * flock.Size);
  canvas.MoveTo(segment.x1, segment.y1);
  canvas.LineTo(segment.x2, segment.y2);
}

// The strict comparison gives a tie to the lower index; beyond 10000 units, wasp 1.
const WaspRecord& NearestWasp(const FlittRecord& flitt) {
  double best = kNearestSearchStart;
  int nearest = 1;
  for (int k = 1; k <= flock.WaspCount; ++k) {
    const double d = L1Distance(flock.Wasps[k], flitt);
    if (d < best) {
      best = d;
      nearest = k;
    }
  }
  return flock.Wasps[nearest];
}

// One third of the unit L1 direction towards the wasp, one component. A flitt exactly on
// its wasp has no direction to steer in, so it gets no pull (instead of 0/0) and only jitters.
double Pull(double towards, double distanceTimesThree) {
  return distanceTimesThree == 0.0 ? 0.0 : towards / distanceTimesThree;
}

void StepFlitt(Canvas& canvas, FlittRecord& flitt, DrawnSegment& segment) {
  flitt.X = flitt.VX + flitt.X + flitt.VX;
  flitt.Y = flitt.VY + flitt.Y + flitt.VY;
  Redraw(canvas, segment, flock.CurrentColour, flitt.X, flitt.Y, flitt.VX, flitt.VY);

  const WaspRecord& wasp = NearestWasp(flitt);
  double d = L1Distance(wasp, flitt);
  d = d * kAttractionFactor;
  const double jitterX = Random() / kJitterDivisor;
  flitt.VX = flitt.VX + Pull(wasp.X - flitt.X, d) + jitterX;
  const double jitterY = Random() / kJitterDivisor;
  flitt.VY = flitt.VY + Pull(wasp.Y - flitt.Y, d) + jitterY;
  NormaliseL1(flitt.VX, flitt.VY);
}

// One draw; the middle regime includes both thresholds.
double NextSpeed(double speed) {
  if (speed > kFastSpeed) return speed - Random() / kSpeedChangeDivisor;
  if (speed < kSlowSpeed) return speed + Random() / kSpeedChangeDivisor;
  return speed + (Random() - 0.5) / kSpeedChangeDivisor;
}

// Each margin only forces the sign of one heading component; the position is left alone.
void Bounce(WaspRecord& wasp) {
  const int rightLimit = flock.ClientWidth / kPixelsPerUnit - kWallMargin;
  const int bottomLimit = flock.ClientHeight / kPixelsPerUnit - kWallMargin;
  if (wasp.X > rightLimit) {
    wasp.VX = -std::fabs(wasp.VX);
    NormaliseL1(wasp.VX, wasp.VY);
  }
  if (wasp.X < kWallMargin) {
    wasp.VX = std::fabs(wasp.VX);
    NormaliseL1(wasp.VX, wasp.VY);
  }
  if (wasp.Y < kWallMargin) {
    wasp.VY = std::fabs(wasp.VY);
    NormaliseL1(wasp.VX, wasp.VY);
  }
  if (wasp.Y > bottomLimit) {
    wasp.VY = -std::fabs(wasp.VY);
    NormaliseL1(wasp.VX, wasp.VY);
  }
}

void StepWasp(Canvas& canvas, WaspRecord& wasp, double& speed, DrawnSegment& segment) {
  speed = NextSpeed(speed);
  wasp.X = wasp.X + wasp.VX * (speed + kWaspStepBase);
  wasp.Y = wasp.Y + wasp.VY * (speed + kWaspStepBase);
  Redraw(canvas, segment, kWaspColour, wasp.X, wasp.Y, wasp.VX, wasp.VY);
  Bounce(wasp);
  const double turnX = (Random() - 0.5) / kTurnDivisor;
  wasp.VX = wasp.VX + turnX;
  const double turnY = (Random() - 0.5) / kTurnDivisor;
  wasp.VY = wasp.VY + turnY;
  NormaliseL1(wasp.VX, wasp.VY);
}

}  // namespace

void FlockStep(Canvas& canvas) {
  for (int i = 1; i <= flock.FlittCount; ++i) {
    StepFlitt(canvas, flock.Flitts[i], flock.FlittSegments[i]);
  }
  for (int k = 1; k <= flock.WaspCount; ++k) {
    StepWasp(canvas, flock.Wasps[k], flock.WaspSpeed[k], flock.WaspSegments[k]);
  }
}

void FlockTick(Canvas& canvas) {
  ColourCycle();
  FlockStep(canvas);
}

}  // namespace engine
