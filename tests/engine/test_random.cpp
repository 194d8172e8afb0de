// The shared random source: the stated generator, its range and its seeding.
#include <gtest/gtest.h>

#include "engine/flock.h"
#include "support.h"

namespace {

using enginetest::ArrangeDraw;

// From seed 0, by hand (seed := seed x 134775813 + 1 mod 2^32, value := (seed as signed
// + 2^31) / 2^32):
//   1: 0 x 134775813 + 1 = 1                            -> (1 + 2^31) / 2^32
//   2: 1 x 134775813 + 1 = 134775814                    -> 2282259462 / 2^32
//   3: 134775814 x 134775813 + 1 = 18164519904586783
//      = 4229256 x 2^32 + 3698175007; as signed -596792289 -> 1550691359 / 2^32
//   4: 3698175007 x 134775813 + 1 = 498424543184705692
//      = 116048507 x 2^32 + 870078620                    -> 3017562268 / 2^32
TEST(Random, FirstValuesFromSeedZeroFollowTheGenerator) {
  engine::SetRandomSeed(0);
  const double expected[] = {2147483649.0 / 4294967296.0, 2282259462.0 / 4294967296.0,
                             1550691359.0 / 4294967296.0, 3017562268.0 / 4294967296.0};
  for (double value : expected) EXPECT_EQ(engine::Random(), value);
}

struct EdgeCase {
  std::uint32_t newSeed;
  double value;
};

// The new seed 0x80000000 reads as -2^31 and gives exactly 0; 0x7FFFFFFF gives the largest
// value, 1 - 2^-32; the seed 0 gives exactly one half.
TEST(Random, CoversZeroButNeverReachesOne) {
  const EdgeCase cases[] = {{0x80000000u, 0.0},
                            {0x7FFFFFFFu, 4294967295.0 / 4294967296.0},
                            {0x00000000u, 0.5},
                            {0xFFFFFFFFu, 2147483647.0 / 4294967296.0}};
  for (const EdgeCase& c : cases) {
    ArrangeDraw(1, c.newSeed);
    EXPECT_EQ(engine::Random(), c.value) << std::hex << c.newSeed;
  }
}

TEST(Random, ReseedingReplaysTheSameSequence) {
  for (std::uint32_t seed : {0u, 1u, 77u, 0xFFFFFFFFu}) {
    engine::SetRandomSeed(seed);
    double first[64];
    for (double& value : first) value = engine::Random();
    engine::SetRandomSeed(seed);
    for (double value : first) {
      const double again = engine::Random();
      EXPECT_EQ(again, value);
      EXPECT_GE(again, 0.0);
      EXPECT_LT(again, 1.0);
    }
  }
}

}  // namespace
