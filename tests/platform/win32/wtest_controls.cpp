// The Win32 controls on a form built from the controls fixture, under real keyboard and
// mouse input: spin edits, default and cancel buttons, tab order, the memo, pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/buttons.h"
#include "platform/controls/extctrls.h"
#include "platform/controls/label.h"
#include "platform/controls/memo.h"
#include "platform/controls/spinedit.h"
#include "platform/win32/handles.h"
#include "tests/platform/win32/wtest_support.h"
#include "tests/platform/controls_form.h"

namespace {

// Shows a real form for each test, sends it keyboard, mouse and wheel input, and then checks
// values, focus, click counts or the colours on screen. The fixture's helpers turn a control's
// layout place into window coordinates and call Settle after the input, so that checks come after
// it has been handled. Tests start with the focus on the first edit and count Tab presses from
// there. The pure colours are those of the fixture's pictures, so counting their pixels tells
// which part of a picture was drawn and where.
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// GoogleTest makes a new fixture object for each test, so the form, its values and its click
// counters start afresh every time.
class Controls : public testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TControlsForm>("Controls under test");
    first = form->first;
    second = form->second;
    ok = form->ok;
    cancel = form->cancel;
    notes = form->notes;
    form->Show();
    Settle();
    // The form has to be shown and settled before this holds. A fatal failure here skips the test
    // body, whose key presses assume this starting point.
    ASSERT_TRUE(wt::HasFocus(*first)) << "the first control in tab order has the focus";
  }

  HWND Window() const { return WindowOf(*form); }
  static void Settle() { wt::Settle(); }
  void Key(WORD key, bool shift = false) const {
    wt::Key(key, shift);
    Settle();
  }
  void ClickAt(int x, int y, wt::Button button = wt::Button::Left) const {
    wt::Click(Window(), x, y, button);
    Settle();
  }
  // Five pixels from the left edge is inside the text part of a spin edit, clear of the arrows at
  // its right.
  void ClickInto(const TControl& control) const {
    ClickAt(control.Left() + 5, control.Top() + control.Height() / 2);
  }
  // Clicks into the edit, clears it and types the text.
  void Retype(const TSpinEdit& edit, const std::string& text) const {
    // The click may put the caret anywhere, so End comes first. Five backspaces then clear a text
    // of up to five characters; surplus ones find nothing to delete.
    ClickInto(edit);
    Key(VK_END);
    for (int i = 0; i < 5; ++i) wt::Key(VK_BACK);
    wt::Type(text);
    Settle();
  }
  // Clicks the edit's up (+1) or down (-1) arrow.
  void ClickArrow(const TSpinEdit& edit, int direction) const {
    // Both arrows are stacked at the right edge, 7 pixels in: the upper one is hit at a quarter of
    // the height and the lower at three quarters, so 6 and 18 in an edit 24 high.
    ClickAt(edit.Left() + edit.Width() - 7,
            edit.Top() + (direction > 0 ? edit.Height() / 4 : edit.Height() * 3 / 4));
  }
  static DWORD Selection(const TSpinEdit& edit) {
    // The text lives in a child window of the control's own window, so the message goes there. The
    // result is the number of selected characters, 0 for a bare caret.
    DWORD from = 0, to = 0;
    SendMessageW(GetWindow(WindowOf(edit), GW_CHILD), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
    return to - from;
  }

  // Owns the form. The plain pointers below are copied from it in SetUp and are only valid while
  // it lives.
  std::unique_ptr<TControlsForm> form;
  TSpinEdit* first = nullptr;
  TSpinEdit* second = nullptr;
  TBitBtn* ok = nullptr;
  TBitBtn* cancel = nullptr;
  TMemo* notes = nullptr;
};

TEST_F(Controls, EveryControlSitsAtItsLayoutPlace) {
  for (const char* name : {"first", "second", "okBtn", "cancelBtn", "notes", "clipped", "stretched",
                           "caption"}) {
    auto* control = form->Find<TControl>(name);
    RECT place = wt::PlaceOf(*control);
    EXPECT_EQ(place.left, control->Left()) << name;
    EXPECT_EQ(place.top, control->Top()) << name;
    EXPECT_EQ(place.right - place.left, control->Width()) << name;
    EXPECT_EQ(place.bottom - place.top, control->Height()) << name;
  }
  RECT client;
  GetClientRect(Window(), &client);
  EXPECT_EQ(client.right, 360);
  EXPECT_EQ(client.bottom, 240);
}

// first, okBtn, cancelBtn, second, notes (the layout creates second before the buttons).
TEST_F(Controls, TabAndShiftTabFollowTheTabOrder) {
  // The list ends with first again, so the last Tab checks that the order wraps around.
  const std::vector<const TControl*> order = {first, ok, cancel, second, notes, first};
  for (std::size_t i = 1; i < order.size(); ++i) {
    Key(VK_TAB);
    EXPECT_TRUE(wt::HasFocus(*order[i])) << "Tab stop " << i;
  }
  // The test decrements i before the body runs, so the walk starts at the entry before the last,
  // notes, and ends at index 0.
  for (std::size_t i = order.size() - 1; i-- > 0;) {
    Key(VK_TAB, true);
    EXPECT_TRUE(wt::HasFocus(*order[i])) << "Shift+Tab stop " << i;
  }
}

TEST_F(Controls, AnEditFocusedByTheKeyboardSelectsItsTextAndByAClickDoesNot) {
  EXPECT_EQ(Selection(*first), 2u) << "focused as the form is shown";
  // Going backwards from first wraps to notes and then reaches second, so the keyboard and not a
  // click gives it the focus.
  Key(VK_TAB, true);
  Key(VK_TAB, true);
  ASSERT_TRUE(wt::HasFocus(*second));
  EXPECT_EQ(Selection(*second), 1u);
  ClickInto(*first);
  ASSERT_TRUE(wt::HasFocus(*first));
  EXPECT_EQ(Selection(*first), 0u);
}

TEST_F(Controls, TypedTextReadsAsTypedAndRefusesLettersAndSpaces) {
  Retype(*first, "5 0a0");
  EXPECT_EQ(first->Text(), "500");
  EXPECT_EQ(first->Value(), 500) << "not clamped while the edit has the focus";
}

TEST_F(Controls, FocusLeavingTheEditCorrectsItsText) {
  struct Case {
    const char* typed;
    const char* corrected;
  };
  // The range is 2 to 120: 500 falls to the maximum, 1 rises to the minimum, a lone minus sign
  // also becomes the minimum, and 77 stays. Retype clicks back into the edit, which undoes the Tab
  // of the round before.
  for (const Case& c : {Case{"500", "120"}, Case{"1", "2"}, Case{"-", "2"}, Case{"77", "77"}}) {
    Retype(*first, c.typed);
    Key(VK_TAB);
    EXPECT_EQ(first->Text(), c.corrected) << "typed " << c.typed;
  }
}

TEST_F(Controls, ArrowKeysStepByOneAndStopAtTheEnds) {
  first->SetValue(119);
  Key(VK_UP);
  EXPECT_EQ(first->Value(), 120);
  Key(VK_UP);
  EXPECT_EQ(first->Value(), 120);
  first->SetValue(3);
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(first->Value(), 2);
  EXPECT_TRUE(wt::HasFocus(*first)) << "the arrows never move the focus";
}

TEST_F(Controls, TheArrowButtonsStepByOneStopAtTheEndsAndFocusTheEdit) {
  // The edit starts at 2, so one step up gives 3. Three steps down give 2, 1 and 1 again, as its
  // minimum is 1.
  ClickArrow(*second, 1);
  EXPECT_EQ(second->Value(), 3);
  EXPECT_TRUE(wt::HasFocus(*second));
  ClickArrow(*second, -1);
  ClickArrow(*second, -1);
  ClickArrow(*second, -1);
  EXPECT_EQ(second->Value(), 1);
}

// Over the edit or its arrows, focused or not: a step a notch, fine-grained turns kept until
// they make one, within the range.
TEST_F(Controls, TheWheelStepsTheEditUnderThePointerANotchAStepWithinItsRange) {
  enum Part { Text, Arrows };
  struct Case {
    const char* what;
    TSpinEdit* edit;
    Part part;
    int start;
    std::vector<int> turns;
    int expected;
  };
  // Turns add up until they reach 120: 60 + 30 + 30 makes one step. A change of direction drops
  // the remainder: after 60, the turns -60 and -60 make a full step back, where a plain sum would
  // leave -60 and no step.
  const std::vector<Case> cases = {
      {"a notch away from the user", first, Text, 30, {WHEEL_DELTA}, 31},
      {"a notch towards the user", first, Text, 30, {-WHEEL_DELTA}, 29},
      {"two notches at once", first, Text, 30, {2 * WHEEL_DELTA}, 32},
      {"half notches, kept until they make one", first, Text, 30, {60, 30, 30}, 31},
      {"half a notch back drops the half forward", first, Text, 30, {60, -60, -60}, 29},
      {"over the arrows", first, Arrows, 30, {WHEEL_DELTA, WHEEL_DELTA}, 32},
      {"stops at the maximum", first, Text, 119, {3 * WHEEL_DELTA}, 120},
      {"stops at the minimum", first, Arrows, 3, {-3 * WHEEL_DELTA}, 2},
      {"the edit without the focus", second, Text, 5, {WHEEL_DELTA}, 6},
  };
  for (const Case& c : cases) {
    c.edit->SetValue(c.start);
    // The same two places the click helpers use: 5 pixels in for the text and 7 from the right
    // edge for the arrows.
    int x = c.edit->Left() + (c.part == Text ? 5 : c.edit->Width() - 7);
    int y = c.edit->Top() + c.edit->Height() / 2;
    for (int turn : c.turns) wt::Wheel(Window(), x, y, turn);
    Settle();
    EXPECT_EQ(c.edit->Value(), c.expected) << c.what;
    EXPECT_TRUE(wt::HasFocus(*first)) << c.what << ": the wheel leaves the focus where it was";
  }
  // 2 is what the minimum case left in first. The last case turned the wheel over second while
  // first had the focus, so the pointer decides and not the focus.
  EXPECT_EQ(first->Value(), 2) << "the other edit is left alone";
}

TEST_F(Controls, EnterInAnEditPressesTheDefaultButtonWithTheTextAsTyped) {
  // 500 is beyond the maximum of 120. The handler must see it uncorrected, because pressing Enter
  // does not take the focus out of the edit.
  Retype(*first, "500");
  Key(VK_RETURN);
  EXPECT_EQ(form->ok_clicks, 1);
  EXPECT_EQ(form->first_at_ok, 500);
  EXPECT_EQ(form->cancel_clicks, 0);
}

TEST_F(Controls, EnterOnAFocusedButtonPressesThatButton) {
  Key(VK_TAB);
  Key(VK_TAB);
  ASSERT_TRUE(wt::HasFocus(*cancel));
  Key(VK_RETURN);
  EXPECT_EQ(form->cancel_clicks, 1);
  EXPECT_EQ(form->ok_clicks, 0);
}

TEST_F(Controls, EscapeAnywherePressesTheCancelButton) {
  const std::vector<const TControl*> places = {first, ok, notes};
  for (const TControl* place : places) {
    ClickInto(*place);
    ASSERT_TRUE(wt::HasFocus(*place)) << place->Name;
    // Taken anew for each place, so every Escape has to add exactly one click. Clicking into ok
    // presses that button too, which is why only the cancel count is compared.
    int before = form->cancel_clicks;
    Key(VK_ESCAPE);
    EXPECT_EQ(form->cancel_clicks, before + 1) << "Escape in " << place->Name;
  }
  EXPECT_TRUE(IsWindowVisible(Window()));
}

TEST_F(Controls, EscapeWithoutACancelButtonDoesNothing) {
  cancel->SetCancel(false);
  // The casts give both list entries one type, without which the loop's braced list would not
  // compile.
  for (const TControl* place : {static_cast<const TControl*>(first), static_cast<const TControl*>(notes)}) {
    ClickInto(*place);
    Key(VK_ESCAPE);
  }
  EXPECT_EQ(form->cancel_clicks, 0);
  EXPECT_EQ(form->ok_clicks, 0);
  EXPECT_TRUE(IsWindowVisible(Window())) << "the memo does not close its holder either";
}

TEST_F(Controls, OnlyTheLeftButtonPressesAButton) {
  ClickAt(ok->Left() + 10, ok->Top() + 10, wt::Button::Right);
  EXPECT_EQ(form->ok_clicks, 0);
  ClickAt(ok->Left() + 10, ok->Top() + 10);
  EXPECT_EQ(form->ok_clicks, 1);
}

TEST_F(Controls, SpacePressesTheFocusedButtonOnItsRelease) {
  Key(VK_TAB);
  ASSERT_TRUE(wt::HasFocus(*ok));
  // Press and release are sent separately, so that the count can be checked between them: the
  // press alone must not click.
  wt::KeyDown(VK_SPACE);
  Settle();
  EXPECT_EQ(form->ok_clicks, 0);
  wt::KeyUp(VK_SPACE);
  ASSERT_TRUE(wt::WaitFor([this] { return form->ok_clicks == 1; }));
}

TEST_F(Controls, TheMemoIsReadOnlyAndKeepsEnter) {
  ClickInto(*notes);
  ASSERT_TRUE(wt::HasFocus(*notes));
  wt::Type("xyz");
  Key(VK_RETURN);
  EXPECT_EQ(form->ok_clicks, 0) << "Enter in the memo presses no button";
  HWND text = GetWindow(WindowOf(*notes), GW_CHILD);
  std::wstring shown(256, L'\0');
  // The returned length excludes the closing zero, so the string shrinks to the text alone before
  // it is compared.
  shown.resize(static_cast<std::size_t>(GetWindowTextW(text, shown.data(), 256)));
  EXPECT_EQ(shown, L"first line of the notes\r\nsecond line\r\nthird line");
  LONG style = GetWindowLongW(text, GWL_STYLE);
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_TRUE(style & ES_AUTOHSCROLL) << "no word wrap";
  notes->SetWordWrap(true);
  // Whether an edit control wraps is fixed when it is created, so changing it can mean a new child
  // window. The handle is fetched again instead of using the old one.
  text = GetWindow(WindowOf(*notes), GW_CHILD);
  EXPECT_FALSE(GetWindowLongW(text, GWL_STYLE) & ES_AUTOHSCROLL) << "word wrap";
  EXPECT_EQ(GetWindowTextLengthW(text), static_cast<int>(shown.size())) << "the text kept";
}

TEST_F(Controls, APictureIsClippedUnscaledOrStretchedToItsBox) {
  auto* clipped = form->Find<TImage>("clipped");
  int cx = clipped->Left(), cy = clipped->Top();
  // The picture has 9 blue columns followed by 3 red ones, 10 high. The box shows only the blue
  // part, and no red may spill out to its right.
  EXPECT_EQ(wt::CountColour(Window(), cx, cy, 9, 10, kBlue), 9 * 10);
  EXPECT_EQ(wt::CountColour(Window(), cx + 9, cy, 3, 10, kRed), 0) << "the cut-off columns";
  auto* stretched = form->Find<TImage>("stretched");
  int sx = stretched->Left(), sy = stretched->Top();
  // Here the same picture is drawn at twice its size: 9 blue columns become 18, 3 red ones become
  // 6, and 10 rows become 20.
  EXPECT_EQ(wt::CountColour(Window(), sx, sy, 18, 20, kBlue), 18 * 20);
  EXPECT_EQ(wt::CountColour(Window(), sx + 18, sy, 6, 20, kRed), 6 * 20);
}

TEST_F(Controls, ARightAlignedLabelDrawsItsTextAtTheRightOfItsBox) {
  auto* label = form->Find<TLabel>("caption");
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  int left = label->Left(), top = label->Top(), height = label->Height();
  int half = label->Width() / 2;
  int area = half * height;
  // A left half made up entirely of the face colour shows that no text begins there; the right
  // half must have fewer such pixels, so the text was drawn at all.
  EXPECT_EQ(wt::CountColour(Window(), left, top, half, height, face), area);
  EXPECT_LT(wt::CountColour(Window(), left + half, top, half, height, face), area);
}

TEST_F(Controls, ADisabledButtonShowsItsSecondGlyphAndEnterPressesNothing) {
  auto glyph_pixels = [this](COLORREF colour) {
    return wt::CountColour(Window(), ok->Left(), ok->Top(), ok->Width(), ok->Height(), colour);
  };
  // The button's picture holds two glyphs of 8 by 8 pixels, green for enabled and magenta for
  // disabled. A zero count of the other colour shows that they are never drawn together.
  EXPECT_EQ(glyph_pixels(kGreen), 8 * 8);
  EXPECT_EQ(glyph_pixels(kMagenta), 0);
  ok->SetEnabled(false);
  Settle();
  EXPECT_EQ(glyph_pixels(kGreen), 0);
  EXPECT_EQ(glyph_pixels(kMagenta), 8 * 8);
  Key(VK_RETURN);
  EXPECT_EQ(form->ok_clicks, 0) << "a disabled default button is not pressed";
}

// The glyph starts Margin pixels into the face, inside the default frame and the raised edge.
TEST_F(Controls, TheGlyphSitsMarginPixelsIntoTheFace) {
  constexpr int kFrameAndEdge = 1 + 2;
  ok->SetMargin(2);
  Settle();
  int face_left = ok->Left() + kFrameAndEdge;
  // The strip is exactly as wide as the glyph, so all 64 pixels are counted only if it starts in
  // this very column, Left + 3 + 2. With the margin of 10 below it is Left + 13.
  EXPECT_EQ(wt::CountColour(Window(), face_left + 2, ok->Top(), 8, ok->Height(), kGreen), 8 * 8);
  ok->SetMargin(10);
  Settle();
  EXPECT_EQ(wt::CountColour(Window(), face_left + 10, ok->Top(), 8, ok->Height(), kGreen), 8 * 8);
}

}  // namespace
