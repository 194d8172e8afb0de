// The controls on a shown form under real X input: spin edits, default and cancel buttons,
// tab order, the memo and its Enter, pictures clipped and stretched, the disabled glyph.
#include <memory>
#include <string>

#include "platform/controls/buttons.h"
#include "platform/controls/extctrls.h"
#include "platform/forms.h"
#include "platform/layout/layout.h"
#include "platform/controls/memo.h"
#include "platform/layout/resource.h"
#include "platform/controls/spinedit.h"
#include "tests/platform/controls_form.h"
#include "tests/platform/x11/xtest_support.h"

// Drives the controls of a TControlsForm with xdotool keys and clicks, then checks their values,
// the form's click counters and the pixels shown. The fixture resources are added once for the
// suite, before the first form is built; SetUp then shows a new form and finds its window by
// title, and clicks and screenshots are relative to that window. Keys go to whatever has the
// focus, so tests first click into a control through Focus, Retype or ClickSpin when the target
// matters.
TResourceTable PlatformFixtures();

namespace {

using xt::ClickAt;
using xt::Rgb;
using xt::ScreenShot;
using xt::Xdo;

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kMagenta{255, 0, 255};

// The xdotool key name of each character a spin edit takes.
std::string KeysFor(const std::string& text) {
  std::string keys;
  for (char c : text) {
    // Each key name gets a space before it, so the result can be appended straight to the xdotool
    // command: "-5" becomes " minus 5".
    keys += ' ';
    if (c == '-') {
      keys += "minus";
    } else if (c == '+') {
      keys += "plus";
    } else {
      keys += c;
    }
  }
  return keys;
}

class Controls : public testing::Test {
 protected:
  static void SetUpTestSuite() { AddResourceTable(PlatformFixtures()); }

  void SetUp() override {
    form = std::make_unique<TControlsForm>();
    form->Show();
    xt::Settle();
    window = xt::WindowNamed("Controls under test");
    ASSERT_FALSE(window.empty());
  }

  // Clicks into the text field of the edit.
  void Focus(TSpinEdit* edit) { ClickAt(window, edit->Left() + 5, edit->Top() + edit->Height() / 2); }

  // Clicks into the edit, clears it and types the text.
  void Retype(TSpinEdit* edit, const std::string& text) {
    Focus(edit);
    // End puts the caret behind the text, and five BackSpaces clear up to five characters, more
    // than any value used here has.
    Xdo("key --delay 1 End BackSpace BackSpace BackSpace BackSpace BackSpace");
    if (!text.empty()) Xdo("key --delay 1" + KeysFor(text));
  }

  // Clicks the edit's up (+1) or down (-1) button.
  void ClickSpin(TSpinEdit* edit, int direction) {
    int x = edit->Left() + edit->Width() - 7;
    // The up button is the upper half of the edit's right side and the down button the lower: at a
    // height of 26 the clicks land at 6 and 19.
    int y = edit->Top() + (direction > 0 ? edit->Height() / 4 : edit->Height() * 3 / 4);
    ClickAt(window, x, y);
  }

  // The tests rely on its starting state: first holds 30 in a range of 2 to 120, second holds 2 in
  // a range of 1 to 10.
  std::unique_ptr<TControlsForm> form;
  std::string window;
};

TEST_F(Controls, TypedTextReadsAsTypedWhileTheEditHasTheFocus) {
  Retype(form->first, "500");
  EXPECT_EQ(form->first->Text(), "500");
  // 500 is above the maximum of 120, but the range is not applied while the edit keeps the focus.
  EXPECT_EQ(form->first->Value(), 500);
}

TEST_F(Controls, TheEditRefusesLettersAndSpaces) {
  Retype(form->first, "4");
  Xdo("key --delay 1 a x space period 2");
  EXPECT_EQ(form->first->Text(), "42");
}

TEST_F(Controls, FocusLeavingTheEditCorrectsItsText) {
  const struct {
    const char* typed;
    const char* corrected;
  } cases[] = {{"500", "120"}, {"1", "2"}, {"-", "2"}, {"", "2"}, {"+77", "77"}, {"30", "30"}};
  for (const auto& c : cases) {
    Retype(form->first, c.typed);
    Xdo("key Tab");
    EXPECT_EQ(form->first->Text(), c.corrected) << "typed " << c.typed;
  }
  EXPECT_EQ(form->ok_clicks + form->cancel_clicks, 0);
}

TEST_F(Controls, ArrowKeysStepByOneAndStopAtTheEnds) {
  form->second->SetValue(9);
  Focus(form->second);
  Xdo("key Up");
  EXPECT_EQ(form->second->Value(), 10);
  Xdo("key Up");
  EXPECT_EQ(form->second->Value(), 10);
  // Nine steps lead from 10 to 1; the other three must change nothing.
  Xdo("key --delay 1 --repeat 12 Down");
  EXPECT_EQ(form->second->Value(), 1);
  Xdo("key Up");
  EXPECT_EQ(form->second->Text(), "2");
}

TEST_F(Controls, AnArrowKeyStepsFromTheTypedValueIntoTheRange) {
  Retype(form->first, "500");
  // One below 500 is 499, which is then brought into the range: 120, not 119.
  Xdo("key Down");
  EXPECT_EQ(form->first->Text(), "120");
}

TEST_F(Controls, TheButtonsStepByOneAndStopAtTheEnds) {
  form->second->SetValue(9);
  ClickSpin(form->second, 1);
  EXPECT_EQ(form->second->Value(), 10);
  ClickSpin(form->second, 1);
  EXPECT_EQ(form->second->Value(), 10);
  ClickSpin(form->second, -1);
  ClickSpin(form->second, -1);
  EXPECT_EQ(form->second->Value(), 8);
  form->second->SetValue(1);
  ClickSpin(form->second, -1);
  EXPECT_EQ(form->second->Value(), 1);
}

TEST_F(Controls, ClickingAButtonOfAnEditGivesThatEditTheFocus) {
  Focus(form->first);
  ClickSpin(form->second, 1);
  // The click took second from 2 to 3. Up has to reach second, giving 4, and leave first at 30,
  // though first had the focus before.
  Xdo("key Up");
  EXPECT_EQ(form->second->Value(), 4);
  EXPECT_EQ(form->first->Value(), 30);
}

TEST_F(Controls, EnterInAnEditPressesTheDefaultButtonWithTheTextAsTyped) {
  Retype(form->first, "500");
  Xdo("key Return");
  EXPECT_EQ(form->ok_clicks, 1);
  // Enter does not move the focus, so the handler sees the uncorrected 500.
  EXPECT_EQ(form->first_at_ok, 500);
  EXPECT_EQ(form->cancel_clicks, 0);
  Xdo("key KP_Enter");
  EXPECT_EQ(form->ok_clicks, 2);
}

TEST_F(Controls, EscapeAnywherePressesTheCancelButton) {
  Focus(form->second);
  Xdo("key Escape");
  EXPECT_EQ(form->cancel_clicks, 1);
  EXPECT_EQ(form->ok_clicks, 0);
  EXPECT_TRUE(form->Visible());
}

TEST_F(Controls, EnterOnAFocusedButtonPressesThatButton) {
  Focus(form->first);
  // Two tabs lead from first past okBtn to cancelBtn, so Return must press Cancel rather than the
  // default button.
  Xdo("key --delay 1 Tab Tab");
  Xdo("key Return");
  EXPECT_EQ(form->cancel_clicks, 1);
  EXPECT_EQ(form->ok_clicks, 0);
}

TEST_F(Controls, TheMouseAndSpacePressAButton) {
  ClickAt(window, form->ok->Left() + 20, form->ok->Top() + 10);
  EXPECT_EQ(form->ok_clicks, 1);
  // The click also gave the button the focus, which is why space presses it again.
  Xdo("key space");
  EXPECT_EQ(form->ok_clicks, 2);
}

// Tab order first, okBtn, cancelBtn, second, notes (the layout creates second before the
// buttons); each stop is recognised by what a key does there.
TEST_F(Controls, TabFollowsTheTabOrder) {
  Focus(form->first);
  Xdo("key Tab space");
  EXPECT_EQ(form->ok_clicks, 1);
  Xdo("key Tab space");
  EXPECT_EQ(form->cancel_clicks, 1);
  Xdo("key Tab Up");
  EXPECT_EQ(form->second->Value(), 3);
  Xdo("key Tab Return");
  // Still one: Return in an edit would have pressed OK, so this stop must be the memo.
  EXPECT_EQ(form->ok_clicks, 1);
  Xdo("key Tab Up");
  EXPECT_EQ(form->first->Value(), 31);
  // Back from first over notes to second, which goes from 3 to 4.
  Xdo("key shift+Tab shift+Tab Up");
  EXPECT_EQ(form->second->Value(), 4);
}

TEST_F(Controls, TheFocusedMemoTakesEnter) {
  ClickAt(window, form->notes->Left() + 20, form->notes->Top() + 20);
  Xdo("key Return");
  Xdo("key KP_Enter");
  EXPECT_EQ(form->ok_clicks, 0);
  Xdo("key Escape");
  EXPECT_EQ(form->cancel_clicks, 1);
}

TEST_F(Controls, APictureIsClippedUnscaledOrStretchedToItsBox) {
  ScreenShot shot(window);
  ASSERT_TRUE(shot.Valid());
  auto* clipped = form->Find<TImage>("clipped");
  int cx = clipped->Left(), cy = clipped->Top();
  // The counts fit a picture of nine blue columns followed by three red ones, ten rows high. The
  // clipped box shows only the blue part; the stretched one doubles both directions.
  EXPECT_EQ(shot.Count(cx, cy, 9, 10, kBlue), 9 * 10);
  EXPECT_EQ(shot.Count(cx + 9, cy, 3, 10, kRed), 0) << "the cut-off columns are not drawn";
  auto* stretched = form->Find<TImage>("stretched");
  int sx = stretched->Left(), sy = stretched->Top();
  EXPECT_EQ(shot.Count(sx, sy, 18, 20, kBlue), 18 * 20);
  EXPECT_EQ(shot.Count(sx + 18, sy, 6, 20, kRed), 6 * 20);
}

TEST_F(Controls, ADisabledButtonShowsItsSecondGlyph) {
  TBitBtn* ok = form->ok;
  {
    ScreenShot shot(window);
    ASSERT_TRUE(shot.Valid());
    EXPECT_EQ(shot.Count(ok->Left(), ok->Top(), ok->Width(), ok->Height(), kGreen), 8 * 8);
    EXPECT_EQ(shot.Count(ok->Left(), ok->Top(), ok->Width(), ok->Height(), kMagenta), 0);
  }
  ok->SetEnabled(false);
  xt::Settle();
  // The enabled glyph is green and the disabled one magenta, so a second shot after the change
  // must have swapped the two counts.
  ScreenShot shot(window);
  EXPECT_EQ(shot.Count(ok->Left(), ok->Top(), ok->Width(), ok->Height(), kGreen), 0);
  EXPECT_EQ(shot.Count(ok->Left(), ok->Top(), ok->Width(), ok->Height(), kMagenta), 8 * 8);
  Xdo("key Return");
  EXPECT_EQ(form->ok_clicks, 0) << "a disabled default button is not pressed";
}

}  // namespace
