// The flock's program-wide state, its start state and the L1 rescaling of a velocity.
#include "engine/flock.h"

#include <algorithm>
#include <cmath>

#include "engine/numbers.h"

namespace engine {

namespace {

// The start angles use this decimal constant, a little short of 2 pi.
constexpr double kAngleFactor = 6.28318;

// Every wasp starts at (34, 34) world units, heading up and left at L1 length 1, with a speed
// factor of one half.
constexpr double kWaspStartPosition = 34.0;
constexpr double kWaspStartHeading = -0.5;
constexpr double kWaspStartSpeed = 0.5;

// The colour cycle starts at full blue, a channel level of 0 to 255.
constexpr std::uint8_t kStartBlue = 255;

std::int16_t Clamp(std::int32_t value, std::int16_t low, std::int16_t high) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, low, high));
}

// Four draws in this order: the two angles, then the two position fractions.
void PlaceFlitt(FlittRecord& flitt, std::int16_t clientWidth, std::int16_t clientHeight) {
  const double u1 = Random();
  const double u2 = Random();
  const double u3 = Random();
  const double u4 = Random();
  flitt.VX = Cosine(u1 * kAngleFactor);
  flitt.VY = Sine(u2 * kAngleFactor);
  flitt.X = clientWidth * u3 / kPixelsPerUnit;
  flitt.Y = clientHeight * u4 / kPixelsPerUnit;
}

}  // namespace

Flock flock;

void FlockInit(const FlockSettings& settings, std::int16_t clientWidth, std::int16_t clientHeight) {
  flock.FlittCount = Clamp(settings.Flitts, kMinFlitts, kMaxFlitts);
  flock.Size = Clamp(settings.Size, kMinSize, kMaxSize);
  flock.WaspCount = Clamp(settings.Wasps, kMinWasps, kMaxWasps);

  for (int i = 1; i <= flock.FlittCount; ++i) PlaceFlitt(flock.Flitts[i], clientWidth, clientHeight);
  for (int k = 1; k <= flock.WaspCount; ++k) {
    flock.Wasps[k] = {kWaspStartPosition, kWaspStartPosition, kWaspStartHeading, kWaspStartHeading};
    flock.WaspSpeed[k] = kWaspStartSpeed;
  }

  flock.Phase = 0;
  flock.CurrentColour = kBlack;
  flock.Red = 0;
  flock.Green = 0;
  flock.Blue = kStartBlue;

  flock.ClientWidth = clientWidth;
  flock.ClientHeight = clientHeight;
}

void NormaliseL1(double& a, double& b) {
  const double s = std::fabs(a) + std::fabs(b);
  // Dividing (0, 0) by 0 would make NaNs that spread through the flock for good; a zero
  // pair has no direction to keep, and the next steering or turn gives it one again.
  if (s == 0.0) return;
  a = a / s;
  b = b / s;
}

}  // namespace engine
