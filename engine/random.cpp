// The flock's one shared random source: a 32-bit linear congruential generator.
#include "engine/flock.h"

namespace engine {

namespace {

constexpr std::uint32_t kMultiplier = 134775813u;
constexpr std::uint32_t kIncrement = 1u;
// Reading the seed as signed and adding 2^31 is flipping its top bit; scaling by the
// power of two 2^-32 is exact, so it equals the division by 2^32.
constexpr std::uint32_t kSignBit = 0x80000000u;
constexpr double kTwoToMinus32 = 1.0 / 4294967296.0;

// Every run starts from the same seed, so the same settings and screen give the same flock.
std::uint32_t seed = 0;

}  // namespace

void SetRandomSeed(std::uint32_t newSeed) { seed = newSeed; }

double Random() {
  seed = seed * kMultiplier + kIncrement;
  return static_cast<double>(seed ^ kSignBit) * kTwoToMinus32;
}

}  // namespace engine
