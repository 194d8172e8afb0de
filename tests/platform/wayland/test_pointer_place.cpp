// The pointer's place as the program is told it: the first position seen is where moves are
// measured from, whether it came before the program asked or after.
#include "platform/wayland/pointer_place.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Told {
  int x = 0, y = 0;
  bool operator==(const Told& other) const { return x == other.x && y == other.y; }
};

std::ostream& operator<<(std::ostream& out, const Told& told) {
  return out << told.x << "," << told.y;
}

Told Tell(PointerPlace& place, int stand_in_x, int stand_in_y) {
  Told told;
  place.Tell(stand_in_x, stand_in_y, told.x, told.y);
  return told;
}

Told See(PointerPlace& place, int x, int y) {
  Told told;
  place.Seen(x, y, told.x, told.y);
  return told;
}

TEST(PointerPlace, APositionSeenFirstIsToldAsItIs) {
  PointerPlace place;
  See(place, 300, 200);
  EXPECT_EQ(Tell(place, 900, 400), (Told{300, 200}));
  EXPECT_EQ(See(place, 306, 195), (Told{306, 195}));
}

// Asked before any position came, the program is told the stand-in; the first position seen
// later reads as the stand-in, and later ones keep their distance from it.
TEST(PointerPlace, PositionsSeenAfterAStandInStartFromIt) {
  PointerPlace place;
  EXPECT_FALSE(place.Known());
  EXPECT_EQ(Tell(place, 900, 400), (Told{900, 400}));
  EXPECT_EQ(Tell(place, 1, 1), (Told{900, 400}));  // the stand-in is given once
  EXPECT_EQ(See(place, 10, 20), (Told{900, 400}));
  EXPECT_EQ(See(place, 16, 15), (Told{906, 395}));
  EXPECT_TRUE(place.Known());
}

}  // namespace
