// NormaliseL1: rescaling a pair to L1 length one, and its guard for the zero pair.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/flock.h"

namespace {

struct NormaliseCase {
  double a, b;
  double wantA, wantB;
};

TEST(NormaliseL1, DividesBothBySumOfMagnitudes) {
  const NormaliseCase cases[] = {
      {3.0, -1.0, 0.75, -0.25},
      {-0.5, -0.5, -0.5, -0.5},
      {0.0, -7.0, 0.0, -1.0},
      {2.0, 0.0, 1.0, 0.0},
      {-1e-300, 3e-300, -0.25, 0.75},
      {1e300, 1e300, 0.5, 0.5},
  };
  for (const NormaliseCase& c : cases) {
    double a = c.a, b = c.b;
    engine::NormaliseL1(a, b);
    EXPECT_DOUBLE_EQ(a, c.wantA) << c.a << ", " << c.b;
    EXPECT_DOUBLE_EQ(b, c.wantB) << c.a << ", " << c.b;
  }
}

// s is computed once, before either division: dividing b by the new |a| + |b| instead
// would give 3/4 for b here.
TEST(NormaliseL1, BothComponentsUseTheOriginalSum) {
  double a = 1.0, b = 3.0;
  engine::NormaliseL1(a, b);
  EXPECT_EQ(a, 0.25);
  EXPECT_EQ(b, 0.75);
}

TEST(NormaliseL1, ZeroPairStaysZeroInsteadOfBecomingNaN) {
  const double zeros[][2] = {{0.0, 0.0}, {-0.0, 0.0}, {0.0, -0.0}, {-0.0, -0.0}};
  for (const auto& pair : zeros) {
    double a = pair[0], b = pair[1];
    engine::NormaliseL1(a, b);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(std::signbit(a), std::signbit(pair[0]));
    EXPECT_EQ(std::signbit(b), std::signbit(pair[1]));
  }
}

}  // namespace
