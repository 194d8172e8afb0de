// Zero-width line rasterisation matching the X server, pixel for pixel.
#include "tools/raster.h"

#include "engine/thin_line.h"

namespace tools {

// Holds the image as one row-major array, which LineTo fills through Plot, pixel by pixel, and At
// reads back. Only Plot checks bounds, so callers of At must stay inside the image.
RasterCanvas::RasterCanvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), engine::kBlack) {}

void RasterCanvas::MoveTo(std::int16_t x, std::int16_t y) {
  penX_ = x;
  penY_ = y;
}

void RasterCanvas::LineTo(std::int16_t x, std::int16_t y) {
  engine::ForEachThinLinePixel(penX_, penY_, x, y,
                               [this](std::int64_t px, std::int64_t py) { Plot(px, py); });
  MoveTo(x, y);
}

engine::Colour RasterCanvas::At(int x, int y) const {
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void RasterCanvas::Plot(std::int64_t x, std::int64_t y) {
  // At width 640, (3, 2) maps to index 1283; without this test, x = 640 would land in the next
  // row.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y * width_ + x)] = pen_;
}

}  // namespace tools
