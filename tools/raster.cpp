// Zero-width line rasterisation matching the X server, pixel for pixel.
#include "tools/raster.h"

#include <cstdlib>

namespace tools {

RasterCanvas::RasterCanvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), engine::kBlack) {}

void RasterCanvas::MoveTo(std::int16_t x, std::int16_t y) {
  penX_ = x;
  penY_ = y;
}

// Step i along the major axis puts the minor axis at round(i x minor / major) from the
// start, a half rounding up, that is away from the start.
void RasterCanvas::LineTo(std::int16_t x, std::int16_t y) {
  const std::int64_t dx = std::int64_t{x} - penX_;
  const std::int64_t dy = std::int64_t{y} - penY_;
  const std::int64_t stepX = dx < 0 ? -1 : 1;
  const std::int64_t stepY = dy < 0 ? -1 : 1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  for (std::int64_t i = 0; i <= major; ++i) {
    const std::int64_t across = major == 0 ? 0 : (2 * i * minor + major) / (2 * major);
    if (xMajor) {
      Plot(penX_ + stepX * i, penY_ + stepY * across);
    } else {
      Plot(penX_ + stepX * across, penY_ + stepY * i);
    }
  }
  MoveTo(x, y);
}

engine::Colour RasterCanvas::At(int x, int y) const {
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void RasterCanvas::Plot(std::int64_t x, std::int64_t y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y * width_ + x)] = pen_;
}

}  // namespace tools
