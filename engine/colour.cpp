// The colour cycle: a six-phase ramp that moves one channel by one level per tick.
#include "engine/flock.h"

namespace engine {

namespace {

// A rising channel stops at this level (of 0 to 255), one short of full.
constexpr std::uint8_t kTopLevel = 254;
constexpr std::int16_t kPhaseCount = 6;

// Each phase moves one channel: blue to magenta, red, yellow, green, cyan and back to blue.
struct PhaseRule {
  std::uint8_t Flock::*channel;
  bool rising;
};
constexpr PhaseRule kPhases[kPhaseCount] = {
    {&Flock::Red, true},  {&Flock::Blue, false}, {&Flock::Green, true},
    {&Flock::Red, false}, {&Flock::Blue, true},  {&Flock::Green, false},
};

}  // namespace

void ColourCycle() {
  const PhaseRule& rule = kPhases[flock.Phase];
  std::uint8_t& level = flock.*rule.channel;
  level = static_cast<std::uint8_t>(rule.rising ? level + 1 : level - 1);
  const bool phaseDone = rule.rising ? level >= kTopLevel : level == 0;
  if (phaseDone) flock.Phase = static_cast<std::int16_t>((flock.Phase + 1) % kPhaseCount);
  flock.CurrentColour = flock.Red + 256u * flock.Green + 65536u * flock.Blue;
}

}  // namespace engine
