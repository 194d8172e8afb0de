// The pixel conversion for every double, and the portable sine and cosine.
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/numbers.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct PixelCase {
  double value;
  std::int16_t pixel;
};

TEST(ToPixel, TruncatesTowardZeroAndKeepsTheLow16Bits) {
  const PixelCase cases[] = {
      {0.0, 0},
      {176.0, 176},
      {175.999, 175},
      {-0.999, 0},
      {-1.5, -1},
      {-164.7, -164},
      {32767.9, 32767},
      {32768.0, -32768},
      {-32769.0, 32767},
      {65536.0 + 5.25, 5},
      {-65536.0 - 5.25, -5},
      {2147483647.9, -1},          // 0x7FFFFFFF
      {-2147483648.9, 0},          // 0x80000000
      {1e9, -13824},               // 1000000000 = 0x3B9ACA00
  };
  for (const PixelCase& c : cases) EXPECT_EQ(engine::ToPixel(c.value), c.pixel) << c.value;
}

TEST(ToPixel, BeyondThe32BitRangeGivesTheNearestEndAndNaNGivesZero) {
  const PixelCase cases[] = {
      {2147483648.0, 32767},  {-2147483649.0, -32768}, {1e300, 32767},
      {-1e300, -32768},       {kInf, 32767},           {-kInf, -32768},
      {std::nan(""), 0},      {-std::nan(""), 0},
  };
  for (const PixelCase& c : cases) EXPECT_EQ(engine::ToPixel(c.value), c.pixel) << c.value;
}

// Within two units in the last place of the C library's values over the start angles,
// 0 to 6.28318, and at the quadrant edges.
TEST(SineCosine, AgreeWithTheLibraryOverTheStartAngles) {
  constexpr int kSamples = 200000;
  constexpr double kTolerance = 4.5e-16;
  for (int i = 0; i <= kSamples; ++i) {
    const double x = 6.28318 * i / kSamples;
    ASSERT_NEAR(engine::Sine(x), std::sin(x), kTolerance) << x;
    ASSERT_NEAR(engine::Cosine(x), std::cos(x), kTolerance) << x;
  }
  for (int quarter = 0; quarter <= 8; ++quarter) {
    const double edge = quarter * 0.78539816339744831;
    for (double x : {std::nextafter(edge, -kInf), edge, std::nextafter(edge, kInf)}) {
      EXPECT_NEAR(engine::Sine(x), std::sin(x), kTolerance) << x;
      EXPECT_NEAR(engine::Cosine(x), std::cos(x), kTolerance) << x;
    }
  }
}

// Near the zeros the relative error matters: sin(pi - e) is about e. The references are the
// correctly rounded values (worked out to 80 digits), not the C library's: MinGW's sine and
// cosine are off there by more than the engine's.
struct NearZeroCase {
  double x, sine, cosine;
};

TEST(SineCosine, StayAccurateNearTheirZeros) {
  const NearZeroCase cases[] = {
      {3.1415926, 5.3589793170057245e-08, -0.9999999999999986},
      {3.14159265358979, 3.2310891488651735e-15, -1.0},
      {6.2831853, -7.1795860596832236e-09, 1.0},
      {1.5707963, 0.9999999999999997, 2.6794896585028633e-08},
      {4.71238898, -1.0, -3.846897971943775e-10},
  };
  for (const NearZeroCase& c : cases) {
    EXPECT_NEAR(engine::Sine(c.x), c.sine, std::fabs(c.sine) * 4e-16 + 1e-300) << c.x;
    EXPECT_NEAR(engine::Cosine(c.x), c.cosine, std::fabs(c.cosine) * 4e-16 + 1e-300) << c.x;
  }
  EXPECT_EQ(engine::Sine(0.0), 0.0);
  EXPECT_EQ(engine::Cosine(0.0), 1.0);
}

}  // namespace
