// ShowCursor on a real server: the pointer is invisible over our windows while the count is
// negative (as the server's own cursor image shows) and visible again at zero.
#include <memory>
#include <string>

#include "platform/forms.h"
#include "tests/platform/x11/xtest_support.h"
#include "tests/platform/x11/xtest_xlib.h"

namespace {

using xt::Settle;
using xt::Xdo;

class CursorTest : public testing::Test {
 protected:
  void SetUp() override {
    form_ = MakeForm("Probe Cursor", 0, 0);
    Xdo("mousemove 100 100");
  }

  // Back to a count of zero, whatever the test left.
  void TearDown() override {
    int count = ShowCursor(true);
    while (count > 0) count = ShowCursor(false);
    while (count < 0) count = ShowCursor(true);
  }

  static std::unique_ptr<TForm> MakeForm(const std::string& caption, int left, int top) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetCaption(caption);
    form->SetBorderStyle(bsNone);
    form->SetBounds(left, top, 300, 300);
    form->Show();
    Settle();
    return form;
  }

  bool Invisible() {
    Settle();
    return other_.CursorInvisible();
  }

  xt::Watchdog watchdog_;
  xt::OtherClient other_;
  std::unique_ptr<TForm> form_;
};

TEST_F(CursorTest, HiddenWhileTheCountIsNegative) {
  struct Step {
    bool show;
    int count;
    bool invisible;
  };
  const Step steps[] = {{false, -1, true}, {false, -2, true}, {true, -1, true},
                        {true, 0, false},  {true, 1, false},  {false, 0, false}};
  EXPECT_FALSE(Invisible());
  for (const Step& step : steps) {
    EXPECT_EQ(ShowCursor(step.show), step.count);
    EXPECT_EQ(Invisible(), step.invisible) << "at count " << step.count;
  }
}

TEST_F(CursorTest, AWindowShownWhileHiddenHidesItToo) {
  ShowCursor(false);
  auto later = MakeForm("Probe Cursor Later", 500, 300);
  Xdo("mousemove 600 400");
  EXPECT_TRUE(Invisible());
  ShowCursor(true);
  EXPECT_FALSE(Invisible());
}

TEST_F(CursorTest, OutsideOurWindowsThePointerStaysVisible) {
  ShowCursor(false);
  Xdo("mousemove 800 700");
  EXPECT_FALSE(Invisible());
  Xdo("mousemove 100 100");
  EXPECT_TRUE(Invisible());
  ShowCursor(true);
}

}  // namespace
