// The saver's decision, message by message, whether the user has stirred.
#include <gtest/gtest.h>

#include "forms/Scrn.h"
#include "platform/messages.h"

namespace {

// Hands IsUserActivity single messages and compares its answer with the expected one, first from a
// table and then around other saved places. At packs a pointer place as mouse messages carry it, x
// in the low 16 bits of lParam and y in the high 16. The table is measured from kSaved, so its
// pointer rows only make sense beside that place; the second test shows that the slack follows
// whichever point is passed in.
std::int32_t At(std::uint32_t x, std::uint32_t y) { return static_cast<std::int32_t>(x | y << 16); }

struct ActivityCase {
  const char* what;
  std::uint32_t message;
  std::int32_t lParam;
  bool ends;
};

// The pointer was at (100, 200) when the saver appeared.
const TPoint kSaved{100, 200};

// The slack is 5 on each axis on its own, not a distance: (105, 205) is about 7.07 from (100, 200)
// and still counts as no activity, while (106, 200) is 6 away and ends the saver.
const ActivityCase kCases[] = {
    {"key down", WM_KEYDOWN, 0, true},
    {"key up", WM_KEYUP, 0, true},
    {"system key down", WM_SYSKEYDOWN, 0, true},
    {"system key up", WM_SYSKEYUP, 0, true},
    {"activate", WM_ACTIVATE, 0, true},
    {"non-client activate", WM_NCACTIVATE, 0, true},
    {"activate application", WM_ACTIVATEAPP, 0, true},
    {"left button down", WM_LBUTTONDOWN, 0, true},
    {"right button down", WM_RBUTTONDOWN, 0, true},
    {"middle button down", WM_MBUTTONDOWN, 0, true},
    {"left button up", WM_LBUTTONUP, 0, false},
    {"right button up", WM_RBUTTONUP, 0, false},
    {"middle button up", WM_MBUTTONUP, 0, false},
    {"wheel", WM_MOUSEWHEEL, 0, false},
    {"timer", WM_TIMER, 0, false},
    {"paint", WM_PAINT, 0, false},
    {"move to where the pointer was", WM_MOUSEMOVE, At(100, 200), false},
    {"move 5 right and 5 down", WM_MOUSEMOVE, At(105, 205), false},
    {"move 5 left and 5 up", WM_MOUSEMOVE, At(95, 195), false},
    {"move 6 right", WM_MOUSEMOVE, At(106, 200), true},
    {"move 6 left", WM_MOUSEMOVE, At(94, 200), true},
    {"move 6 down", WM_MOUSEMOVE, At(100, 206), true},
    {"move 6 up", WM_MOUSEMOVE, At(100, 194), true},
    // The halves are unsigned 16-bit values, so 0xFFFF is far right, not one left of 0.
    {"move to x 65535", WM_MOUSEMOVE, At(0xFFFF, 200), true},
};

TEST(SaverActivity, EndsOnKeysPressesActivationAndLargeMoves) {
  for (const ActivityCase& c : kCases) {
    TMsg msg{nullptr, c.message, 0, c.lParam};
    EXPECT_EQ(IsUserActivity(msg, kSaved), c.ends) << c.what;
  }
}

TEST(SaverActivity, SlackIsMeasuredFromTheSavedPlace) {
  const TPoint corner{0, 0};
  EXPECT_FALSE(IsUserActivity(TMsg{nullptr, WM_MOUSEMOVE, 0, At(5, 5)}, corner));
  EXPECT_TRUE(IsUserActivity(TMsg{nullptr, WM_MOUSEMOVE, 0, At(5, 6)}, corner));
  const TPoint negative{-3, -3};  // a pointer left of and above the window's origin
  // From -3, x 2 is 5 away and within the slack; x 3 in the next check is 6 away and past it.
  EXPECT_FALSE(IsUserActivity(TMsg{nullptr, WM_MOUSEMOVE, 0, At(2, 2)}, negative));
  EXPECT_TRUE(IsUserActivity(TMsg{nullptr, WM_MOUSEMOVE, 0, At(3, 0)}, negative));
}

}  // namespace
