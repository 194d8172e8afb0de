// A portable sine and cosine for the flock's start state.
#include "engine/numbers.h"

#include <cmath>

namespace engine {

namespace {

// pi/2 in three parts, the first two of 33 bits so that n times them is exact for
// |n| < 2^20; the subtractions then lose nothing even where x is close to a multiple.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiMiddle = 6.07710050630396597660e-11;
constexpr double kHalfPiLow = 2.02226624879595063154e-21;
constexpr double kTwoOverPi = 0.63661977236758134308;

// Factorials up to 22! are exact in double, so each coefficient is one correctly rounded division.
constexpr double InverseFactorial(int n) {
  double factorial = 1.0;
  for (int k = 2; k <= n; ++k) factorial *= k;
  return 1.0 / factorial;
}

// Taylor series on |r| <= pi/4: the first omitted terms (r^19/19!, r^20/20!) are below 10^-19.
double SineNearZero(double r) {
  const double z = r * r;
  double p = -InverseFactorial(17);
  p = InverseFactorial(15) + z * p;
  p = -InverseFactorial(13) + z * p;
  p = InverseFactorial(11) + z * p;
  p = -InverseFactorial(9) + z * p;
  p = InverseFactorial(7) + z * p;
  p = -InverseFactorial(5) + z * p;
  p = InverseFactorial(3) + z * p;
  return r - r * z * p;
}

double CosineNearZero(double r) {
  const double z = r * r;
  double p = InverseFactorial(18);
  p = -InverseFactorial(16) + z * p;
  p = InverseFactorial(14) + z * p;
  p = -InverseFactorial(12) + z * p;
  p = InverseFactorial(10) + z * p;
  p = -InverseFactorial(8) + z * p;
  p = InverseFactorial(6) + z * p;
  p = -InverseFactorial(4) + z * p;
  return (1.0 - 0.5 * z) - z * z * p;
}

// Writes x = n x pi/2 + r with |r| <= pi/4 (a hair more from rounding) and returns n mod 4.
int Reduce(double x, double& r) {
  const double n = std::floor(x * kTwoOverPi + 0.5);
  r = ((x - n * kHalfPiHigh) - n * kHalfPiMiddle) - n * kHalfPiLow;
  const double quadrant = n - 4.0 * std::floor(n / 4.0);
  if (quadrant == 1.0) return 1;
  if (quadrant == 2.0) return 2;
  if (quadrant == 3.0) return 3;
  return 0;
}

}  // namespace

double Sine(double x) {
  double r = 0.0;
  switch (Reduce(x, r)) {
    case 1: return CosineNearZero(r);
    case 2: return -SineNearZero(r);
    case 3: return -CosineNearZero(r);
    default: return SineNearZero(r);
  }
}

double Cosine(double x) {
  double r = 0.0;
  switch (Reduce(x, r)) {
    case 1: return -SineNearZero(r);
    case 2: return -CosineNearZero(r);
    case 3: return SineNearZero(r);
    default: return CosineNearZero(r);
  }
}

}  // namespace engine
