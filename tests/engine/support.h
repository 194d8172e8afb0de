// Test helpers for the engine: a canvas that records its calls, and control of the draws.
#pragma once

#include <cstdint>
#include <ostream>
#include <tuple>
#include <vector>

#include "engine/canvas.h"
#include "engine/flock.h"

namespace enginetest {

struct CanvasCall {
  enum class Kind { Pen, Move, Line };
  Kind kind;
  engine::Colour colour;  // Pen only
  int x;                  // Move and Line only
  int y;

  static CanvasCall Pen(engine::Colour c) { return {Kind::Pen, c, 0, 0}; }
  static CanvasCall Move(int x, int y) { return {Kind::Move, 0, x, y}; }
  static CanvasCall Line(int x, int y) { return {Kind::Line, 0, x, y}; }

  bool operator==(const CanvasCall& other) const {
    return kind == other.kind && colour == other.colour && x == other.x && y == other.y;
  }
};

inline void PrintTo(const CanvasCall& call, std::ostream* out) {
  switch (call.kind) {
    case CanvasCall::Kind::Pen: *out << "pen " << std::hex << call.colour << std::dec; break;
    case CanvasCall::Kind::Move: *out << "move " << call.x << ' ' << call.y; break;
    case CanvasCall::Kind::Line: *out << "line " << call.x << ' ' << call.y; break;
  }
}

class RecordingCanvas final : public engine::Canvas {
 public:
  void SetPenColor(engine::Colour colour) override { calls.push_back(CanvasCall::Pen(colour)); }
  void MoveTo(std::int16_t x, std::int16_t y) override { calls.push_back(CanvasCall::Move(x, y)); }
  void LineTo(std::int16_t x, std::int16_t y) override { calls.push_back(CanvasCall::Line(x, y)); }
  std::vector<CanvasCall> calls;
};

class NullCanvas final : public engine::Canvas {
 public:
  void SetPenColor(engine::Colour) override {}
  void MoveTo(std::int16_t, std::int16_t) override {}
  void LineTo(std::int16_t, std::int16_t) override {}
};

// A segment as a comparable value.
inline std::tuple<int, int, int, int> Ends(const engine::DrawnSegment& s) {
  return {s.x1, s.y1, s.x2, s.y2};
}

// The six calls that black out `old` and draw `now` in `colour`.
inline std::vector<CanvasCall> RedrawCalls(const engine::DrawnSegment& old, engine::Colour colour,
                                           const engine::DrawnSegment& now) {
  return {CanvasCall::Pen(engine::kBlack), CanvasCall::Move(old.x1, old.y1),
          CanvasCall::Line(old.x2, old.y2), CanvasCall::Pen(colour),
          CanvasCall::Move(now.x1, now.y1), CanvasCall::Line(now.x2, now.y2)};
}

// The generator's seed that, after `draws` further draws, stands at `seed`: the generator
// run backwards, seed := (seed - 1) x 134775813^-1 (mod 2^32).
inline std::uint32_t SeedBefore(std::uint32_t seed, int draws) {
  constexpr std::uint32_t kMultiplier = 134775813u;
  std::uint32_t inverse = kMultiplier;  // right in 3 bits; each round doubles the bits
  for (int round = 0; round < 4; ++round) inverse *= 2u - kMultiplier * inverse;
  for (int i = 0; i < draws; ++i) seed = (seed - 1u) * inverse;
  return seed;
}

// Sets the generator so that draw number `index` (1 for the next one) comes from the new
// seed `newSeed`, that is, returns (newSeed read as signed + 2^31) / 2^32.
inline void ArrangeDraw(int index, std::uint32_t newSeed) {
  engine::SetRandomSeed(SeedBefore(newSeed, index));
}

// New seeds that make a draw return exactly 0.5, 0.75 and 0.
constexpr std::uint32_t kDrawHalf = 0x00000000u;
constexpr std::uint32_t kDrawThreeQuarters = 0x40000000u;
constexpr std::uint32_t kDrawZero = 0x80000000u;

// The n draws that follow seed; leaves the generator at seed, so they come next.
inline std::vector<double> PeekDraws(std::uint32_t seed, int n) {
  engine::SetRandomSeed(seed);
  std::vector<double> draws;
  for (int i = 0; i < n; ++i) draws.push_back(engine::Random());
  engine::SetRandomSeed(seed);
  return draws;
}

}  // namespace enginetest
