// Keys and buttons under real X input: keys only for the window holding the focus, releases
// of keys held as a window appeared, Space and Enter on a button, only the left button, and
// the focus a form gives its first control on every showing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/messages.h"
#include "platform/layout/resource.h"
#include "tests/platform/controls_form.h"
#include "tests/platform/x11/xtest_support.h"

TResourceTable PlatformFixtures();

namespace {

using xt::ClickAt;
using xt::Xdo;

constexpr int kOtherLeft = 500;  // the second form's place, clear of the first
constexpr int kOtherTop = 30;
constexpr int kOtherSize = 200;

class Keys : public testing::Test {
 protected:
  static void SetUpTestSuite() { AddResourceTable(PlatformFixtures()); }

  void SetUp() override {
    std::system("xset -r");
    form = std::make_unique<TControlsForm>("Keys under test");
    form->Show();
    xt::Settle();
    window = xt::WindowNamed("Keys under test");
    ASSERT_FALSE(window.empty());
  }

  void TearDown() override {
    Application.OnMessage = nullptr;
    Xdo("keyup space keyup Return keyup a mouseup 1");
  }

  // A second form beside the first, with no controls to use a key, shown and so holding the
  // focus.
  std::unique_ptr<TForm> ShowOther() {
    auto other = std::make_unique<TForm>(nullptr);
    other->SetCaption("Other keys form");
    other->SetBounds(kOtherLeft, kOtherTop, kOtherSize, kOtherSize);
    other->Show();
    xt::Settle();
    return other;
  }

  // Clicks into a control with the given mouse button.
  void ClickControl(TControl* control, int mouse_button) {
    Xdo("mousemove --window " + window + " " + std::to_string(control->Left() + 20) + " " +
        std::to_string(control->Top() + 10) + " click " + std::to_string(mouse_button));
  }

  // Records the key messages that pass the hook.
  void RecordKeys() {
    Application.OnMessage = [this](TMsg& msg, bool&) {
      if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) keys.push_back(msg);
    };
  }

  std::unique_ptr<TControlsForm> form;
  std::string window;
  std::vector<TMsg> keys;
};

// The pointer rests on the first form's buttons while the other form holds the focus, given
// to it by the window system: keys that the other form does not use, shortcuts included, do
// not press the first form's default or cancel button.
TEST_F(Keys, KeysLeftOverGoToTheFocusedWindowNotToTheOneUnderThePointer) {
  auto other = ShowOther();
  for (const char* key : {"Escape", "Return", "KP_Enter"}) {
    ClickControl(form->second, 1);  // the first form active, the pointer over its edit
    Xdo("windowfocus " + xt::WindowNamed("Other keys form"));
    Xdo(std::string("key ") + key);
    EXPECT_EQ(form->ok_clicks + form->cancel_clicks, 0) << key;
    EXPECT_TRUE(other->Visible()) << key;
  }
}

TEST_F(Keys, OnlyTheLeftButtonPressesAButton) {
  for (int mouse_button : {2, 3}) {
    ClickControl(form->ok, mouse_button);
    EXPECT_EQ(form->ok_clicks, 0) << "button " << mouse_button;
  }
  ClickControl(form->ok, 1);
  EXPECT_EQ(form->ok_clicks, 1);
  // Another button's press and release while the left one is held do not release it.
  Xdo("mousemove --window " + window + " " + std::to_string(form->ok->Left() + 20) + " " +
      std::to_string(form->ok->Top() + 10) + " mousedown 1 click 3");
  EXPECT_EQ(form->ok_clicks, 1);
  Xdo("mouseup 1");
  EXPECT_EQ(form->ok_clicks, 2);
}

TEST_F(Keys, SpacePressesTheFocusedButtonOnReleaseEnterOnPress) {
  ClickAt(window, form->first->Left() + 5, form->first->Top() + 5);
  Xdo("key Tab");  // to okBtn
  Xdo("keydown space");
  EXPECT_EQ(form->ok_clicks, 0) << "held";
  Xdo("keyup space");
  EXPECT_EQ(form->ok_clicks, 1) << "released";
  Xdo("keydown Return");
  EXPECT_EQ(form->ok_clicks, 2) << "Enter pressed";
  Xdo("keyup Return");
  EXPECT_EQ(form->ok_clicks, 2) << "Enter released";
  // The focus leaving a button held by Space lets it up without pressing it.
  Xdo("keydown space key Tab keyup space");
  EXPECT_EQ(form->ok_clicks, 2);
  EXPECT_EQ(form->cancel_clicks, 0);
}

// A key held as a window appears (the Enter that opened it) is released in that window, which
// never saw it go down: that release is no message; the next key's press and release are.
TEST_F(Keys, AReleaseWhosePressTheWindowDidNotSeeIsNoMessage) {
  Xdo("keydown a");
  auto other = ShowOther();
  RecordKeys();
  Xdo("keyup a");
  EXPECT_TRUE(keys.empty());
  Xdo("key a");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].message, static_cast<std::uint32_t>(WM_KEYDOWN));
  EXPECT_EQ(keys[1].message, static_cast<std::uint32_t>(WM_KEYUP));
  EXPECT_EQ(keys[1].hwnd, other.get());
}

// Shown again after the memo had the focus, the form focuses its first control in tab order,
// the edit, with its whole text selected; so do Tab and Shift+Tab. A click places the caret.
TEST_F(Keys, TheFirstControlHasTheFocusOnEveryShowingWithItsTextSelected) {
  ClickAt(window, form->notes->Left() + 20, form->notes->Top() + 20);
  form->Hide();
  form->Show();
  xt::Settle();
  window = xt::WindowNamed("Keys under test");  // a new X window for the new showing
  Xdo("key --delay 1 5 0");
  EXPECT_EQ(form->first->Text(), "50");
  Xdo("key Return");
  EXPECT_EQ(form->ok_clicks, 1) << "Enter in the edit presses the default button";
  const struct {
    const char* keys;
    TSpinEdit* TControlsForm::*edit;
  } cases[] = {{"Tab Tab Tab", &TControlsForm::second},
               {"shift+Tab shift+Tab shift+Tab", &TControlsForm::first}};
  for (const auto& c : cases) {
    Xdo(std::string("key --delay 1 ") + c.keys + " 7");
    EXPECT_EQ((form.get()->*c.edit)->Text(), "7") << c.keys;
  }
  ClickAt(window, form->second->Left() + 40, form->second->Top() + 13);
  Xdo("key 3");
  EXPECT_EQ(form->second->Text(), "73") << "the caret at the end of the text";
}

}  // namespace
