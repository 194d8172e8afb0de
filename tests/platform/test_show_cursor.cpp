// ShowCursor's display counter: each call moves it by one and returns where it now stands.
#include <gtest/gtest.h>

#include "platform/services.h"

namespace {

// With no window shown the counter needs no display.
TEST(ShowCursorTest, CountsShowsAndHidesFromZero) {
  struct Step {
    bool show;
    int count;
  };
  const Step steps[] = {{false, -1}, {false, -2}, {true, -1}, {true, 0},
                        {true, 1},   {false, 0},  {false, -1}, {true, 0}};
  for (const Step& step : steps) EXPECT_EQ(ShowCursor(step.show), step.count);
}

}  // namespace
