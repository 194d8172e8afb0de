// A software canvas that sets the same pixels as the X server's zero-width lines.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/canvas.h"

namespace tools {

// An image that starts black. LineTo draws from the pen position to the point, both end
// points included, and moves the pen there; pixels outside the image are dropped, but the
// line keeps the pixels it would have had on an unbounded surface.
//
// The line is the one XDrawLine draws with a default GC on Xvfb (engine/thin_line.h).
class RasterCanvas final : public engine::Canvas {
 public:
  RasterCanvas(int width, int height);

  void SetPenColor(engine::Colour colour) override { pen_ = colour; }
  void MoveTo(std::int16_t x, std::int16_t y) override;
  void LineTo(std::int16_t x, std::int16_t y) override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  engine::Colour At(int x, int y) const;

 private:
  void Plot(std::int64_t x, std::int64_t y);

  int width_;
  int height_;
  std::vector<engine::Colour> pixels_;
  engine::Colour pen_ = engine::kBlack;
  std::int16_t penX_ = 0;
  std::int16_t penY_ = 0;
};

}  // namespace tools
