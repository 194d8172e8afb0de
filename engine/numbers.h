// The run-time mathematics the flock relies on, defined the same on every machine.
#pragma once

#include <cstdint>

namespace engine {

// The pixel value of a real: the low 16 bits, read as signed, of its truncation toward zero
// wherever that truncation fits in 32 bits. Beyond that range it is the nearest end of the
// 16-bit range, so such a point stays far off the screen on the side it left; NaN gives 0.
std::int16_t ToPixel(double value);

// Sine and cosine from IEEE arithmetic alone, within about one unit in the last place of the
// exact value for |x| up to 10^6, so the start state does not depend on the C library.
double Sine(double x);
double Cosine(double x);

}  // namespace engine
