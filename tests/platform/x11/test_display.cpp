// Without a display the first service that needs one says so plainly and ends the program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/forms.h"
#include "platform/services.h"

namespace {

TEST(DisplayDeathTest, AnUnreachableDisplayIsNamedAndEndsWithStatusOne) {
  EXPECT_EXIT(
      {
        setenv("DISPLAY", ":4242", 1);
        Screen.Width();
      },
      testing::ExitedWithCode(1), "^flitt_ss: cannot open display :4242\n$");
}

TEST(DisplayDeathTest, NoDisplaySetIsSaidSo) {
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        TPoint point;
        GetCursorPos(point);
      },
      testing::ExitedWithCode(1), "^flitt_ss: cannot open display \\(DISPLAY is not set\\)\n$");
}

TEST(DisplayDeathTest, CreatingAFormNeedsTheDisplay) {
  EXPECT_EXIT(
      {
        setenv("DISPLAY", ":4242", 1);
        TForm form(nullptr);
      },
      testing::ExitedWithCode(1), "flitt_ss: cannot open display");
}

}  // namespace
