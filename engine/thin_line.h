// The pixels of a one-pixel line, as the X server draws a zero-width line: what every canvas
// that draws into memory (flock-render's, the Wayland back end's) sets.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace engine {

// Calls plot(x, y) for each pixel of the line from (x1, y1) to (x2, y2), from the start: both
// end points; along the major axis every pixel; on the minor axis the pixel nearest the exact
// line, and where the exact line passes midway between two pixels, the one farther from the
// start point, in every octant (so a line and its reverse can differ in their tie pixels).
// Step i along the major axis puts the minor axis at round(i x minor / major) from the start,
// a half rounding away from the start; the rounding is kept as a remainder, one add a step.
template <class Plot>
void ForEachThinLinePixel(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                          Plot&& plot) {
  const std::int64_t dx = x2 - x1;
  const std::int64_t dy = y2 - y1;
  const std::int64_t stepX = dx < 0 ? -1 : 1;
  const std::int64_t stepY = dy < 0 ? -1 : 1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  // across = floor((2 i minor + major) / (2 major)), remainder = the division's remainder.
  std::int64_t across = 0;
  std::int64_t remainder = major;
  for (std::int64_t i = 0; i <= major; ++i) {
    if (xMajor) {
      plot(x1 + stepX * i, y1 + stepY * across);
    } else {
      plot(x1 + stepX * across, y1 + stepY * i);
    }
    remainder += 2 * minor;
    if (remainder >= 2 * major) {
      ++across;
      remainder -= 2 * major;
    }
  }
}

}  // namespace engine
