// The drawing surface the flock step draws on: a pen colour and straight lines.
#pragma once

#include <cstdint>

namespace engine {

// A colour laid out as red + 256 x green + 65536 x blue, high byte zero.
using Colour = std::uint32_t;

constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;

// A canvas draws one-pixel solid lines in copy mode with the current pen, so drawing
// a line again in black removes exactly the pixels it set.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void SetPenColor(Colour colour) = 0;
  virtual void MoveTo(std::int16_t x, std::int16_t y) = 0;
  virtual void LineTo(std::int16_t x, std::int16_t y) = 0;
};

}  // namespace engine
