// The flock: flitts chasing wasps, its start state, its step and its colour cycle.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/canvas.h"

namespace engine {

// Sizes of the fixed tables and the ranges FlockInit clamps the settings into: counts of
// creatures, and the Size, a line's length in pixels per world unit per step of its speed.
constexpr std::int16_t kMaxFlitts = 120;
constexpr std::int16_t kMinFlitts = 2;
constexpr std::int16_t kMaxWasps = 10;
constexpr std::int16_t kMinWasps = 1;
constexpr std::int16_t kMaxSize = 16;
constexpr std::int16_t kMinSize = 2;

// One world unit, the length unit of positions and velocities, is this many pixels.
constexpr int kPixelsPerUnit = 8;

// The three user settings as the configuration dialog reports them; FlockInit clamps them.
struct FlockSettings {
  std::int32_t Flitts = 30;
  std::int32_t Size = 12;
  std::int32_t Wasps = 2;
};

// A fixed table whose entries are numbered 1 to N, as the flock counts its creatures.
template <typename T, std::size_t N>
class Table {
 public:
  T& operator[](int index) { return items_[static_cast<std::size_t>(index - 1)]; }
  const T& operator[](int index) const { return items_[static_cast<std::size_t>(index - 1)]; }

 private:
  std::array<T, N> items_{};
};

// Positions are in world units of 8 pixels, velocities in world units per step; a flitt moves
// by twice its velocity each step.
struct FlittRecord {
  double X = 0.0;
  double Y = 0.0;
  double VX = 0.0;
  double VY = 0.0;
};

// A wasp moves each step by its heading (VX, VY), of L1 length 1, times one plus its speed
// factor, in world units.
struct WaspRecord {
  double X = 0.0;
  double Y = 0.0;
  double VX = 0.0;
  double VY = 0.0;
};

// The segment last drawn for a creature, in pixels, head end first, kept so the next step
// can black it out.
struct DrawnSegment {
  std::int16_t x1 = 0;
  std::int16_t y1 = 0;
  std::int16_t x2 = 0;
  std::int16_t y2 = 0;
};

// The whole simulation state. Only entries 1 to FlittCount and 1 to WaspCount are in use.
// The DrawnSegment tables start all zero and FlockInit never resets them.
struct Flock {
  Table<FlittRecord, kMaxFlitts> Flitts;
  Table<WaspRecord, kMaxWasps> Wasps;
  Table<double, kMaxWasps> WaspSpeed;  // speed factors, plain numbers
  Table<DrawnSegment, kMaxFlitts> FlittSegments;
  Table<DrawnSegment, kMaxWasps> WaspSegments;

  std::int16_t FlittCount = 0;
  std::int16_t WaspCount = 0;
  // A line's length in pixels per world unit per step of its creature's velocity.
  std::int16_t Size = 0;
  // The client size in pixels captured by FlockInit; the step never reads the live size.
  std::int16_t ClientWidth = 0;
  std::int16_t ClientHeight = 0;

  // The colour cycle: Phase 0 to 5 names the channel that moves; CurrentColour is the
  // flitts' pen, red + 256 x green + 65536 x blue.
  std::int16_t Phase = 0;
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  Colour CurrentColour = kBlack;
};

// The one program-wide flock. Only the engine's routines write it; tests and tools read it
// (and tests set it up directly before a step).
extern Flock flock;

// Builds the start state: clamps and stores the settings, places every flitt at random,
// puts every wasp at (34, 34) heading (-0.5, -0.5), restarts the colour cycle at blue and
// captures the client size. Allocates nothing.
void FlockInit(const FlockSettings& settings, std::int16_t clientWidth, std::int16_t clientHeight);

// One colour step: one channel up or down by one level, then CurrentColour is composed.
void ColourCycle();

// Moves, redraws and steers every flitt, then every wasp, drawing on canvas. Allocates nothing.
void FlockStep(Canvas& canvas);

// One tick of the animation, as the saver runs it at each timer tick: a colour step, then a
// flock step drawn on canvas. Allocates nothing.
void FlockTick(Canvas& canvas);

// Divides the pair by |a| + |b|, so that |a| + |b| = 1 with the direction kept.
// A pair that is exactly (0, 0) has no direction and is left as it is.
void NormaliseL1(double& a, double& b);

// The shared random source: a uniform real in [0, 1) from the 32-bit linear congruential
// generator seed := seed x 134775813 + 1, the new seed read as signed, plus 2^31, over 2^32.
// The seed is 0 at program start.
double Random();
void SetRandomSeed(std::uint32_t seed);

}  // namespace engine
