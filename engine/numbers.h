// The run-time mathematics the flock relies on, defined the same on every machine.
#pragma once

#include <cstdint>
#include <limits>

namespace engine {

// Exclusive bounds of the reals whose truncation toward zero fits in 32 bits.
constexpr double kTruncationBelow = -2147483649.0;
constexpr double kTruncationAbove = 2147483648.0;

// The pixel value of a real: the low 16 bits, read as signed, of its truncation toward zero
// wherever that truncation fits in 32 bits. Beyond that range it is the nearest end of the
// 16-bit range, so such a point stays far off the screen on the side it left; NaN gives 0.
// Inline: the step converts four coordinates for every line it draws.
inline std::int16_t ToPixel(double value) {
  if (!(value > kTruncationBelow && value < kTruncationAbove)) {
    if (value > 0.0) return std::numeric_limits<std::int16_t>::max();
    if (value < 0.0) return std::numeric_limits<std::int16_t>::min();
    return 0;
  }
  const auto truncated = static_cast<std::int32_t>(value);
  const std::uint32_t low = static_cast<std::uint32_t>(truncated) & 0xFFFFu;
  const auto wrapped = static_cast<std::int32_t>(low) - (low >= 0x8000u ? 0x10000 : 0);
  return static_cast<std::int16_t>(wrapped);
}

// Sine and cosine from IEEE arithmetic alone, within about one unit in the last place of the
// exact value for |x| up to 10^6, so the start state does not depend on the C library.
double Sine(double x);
double Cosine(double x);

}  // namespace engine
