// Real X input reaches Application.OnMessage as the program's messages, before the window.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/forms.h"
#include "platform/messages.h"
#include "tests/platform/x11/xtest_support.h"

namespace {

using xt::Settle;
using xt::Xdo;

// The form's top left corner on the root. Expected message positions are root positions less this
// corner: the pointer at (130, 140) must arrive as (30, 60).
constexpr int kFormLeft = 100;
constexpr int kFormTop = 80;

class MessagesTest : public testing::Test {
 protected:
  void SetUp() override {
    // Turns key auto-repeat off, so a key held down gives one down message and the exact sequences
    // compared below hold.
    std::system("xset -r");
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetCaption("Probe Messages");
    form_->SetBorderStyle(bsNone);
    form_->SetBounds(kFormLeft, kFormTop, 400, 300);
    // Parks the pointer outside the form's area before it shows, so that each test brings it in by
    // its own move.
    Xdo("mousemove 5 5");
    form_->Show();
    Settle();
    // Set only after the form has settled, so the messages of its showing are not recorded. Paints
    // are left out because they come when the server exposes the window, not in step with the
    // input under test.
    Application.OnMessage = [this](TMsg& msg, bool&) {
      if (msg.message != WM_PAINT) seen_.push_back(msg);
    };
  }

  // The hook captures the fixture, or a test's locals, and Application outlives both, so it is
  // cleared before they can be used again.
  void TearDown() override { Application.OnMessage = nullptr; }

  // Message numbers in order of arrival, without pointer leaves and, by default, moves, so a test
  // can compare the whole sequence and catch an extra message as well as a missing one.
  std::vector<std::uint32_t> Numbers(std::uint32_t except = WM_MOUSEMOVE) const {
    std::vector<std::uint32_t> numbers;
    for (const TMsg& m : seen_) {
      if (m.message != except && m.message != WM_MOUSELEAVE) numbers.push_back(m.message);
    }
    return numbers;
  }

  // Searches from the newest back. The pointer returned leads into seen_, so it holds only until
  // the next message is recorded or the list is cleared; null when there is no such message.
  const TMsg* Last(std::uint32_t message) const {
    auto it = std::find_if(seen_.rbegin(), seen_.rend(),
                           [message](const TMsg& m) { return m.message == message; });
    return it == seen_.rend() ? nullptr : &*it;
  }

  xt::Watchdog watchdog_;
  std::unique_ptr<TForm> form_;
  std::vector<TMsg> seen_;
};

struct MoveCase {
  int root_x;
  int root_y;
};

TEST_F(MessagesTest, MovesCarryWindowCoordinates) {
  // Includes the form's first pixel, (100, 80), which becomes (0, 0), and its last, (499, 379),
  // which becomes (399, 299) in a 400 x 300 window.
  const MoveCase cases[] = {{150, 170}, {100, 80}, {499, 379}, {101, 379}, {300, 81}};
  for (const MoveCase& c : cases) {
    seen_.clear();
    Xdo("mousemove " + std::to_string(c.root_x) + " " + std::to_string(c.root_y));
    const TMsg* move = Last(WM_MOUSEMOVE);
    ASSERT_NE(move, nullptr) << c.root_x << "," << c.root_y;
    EXPECT_EQ(move->hwnd, form_.get());
    EXPECT_EQ(move->lParam, PackPoint(c.root_x - kFormLeft, c.root_y - kFormTop));
  }
}

TEST_F(MessagesTest, MovesFollowTheWindowWhereItIsNow) {
  Xdo("mousemove 200 200");
  // With the window at the root's origin both coordinate systems agree. A position still reckoned
  // from the old corner would come out as (110, 140) instead of (210, 220).
  form_->SetBounds(0, 0, 400, 300);
  Settle();
  seen_.clear();
  Xdo("mousemove 210 220");
  const TMsg* move = Last(WM_MOUSEMOVE);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->lParam, PackPoint(210, 220));
}

struct ButtonCase {
  int button;
  std::uint32_t down;
  std::uint32_t up;
};

TEST_F(MessagesTest, ButtonsGiveTheirDownAndUpMessages) {
  const ButtonCase cases[] = {{1, WM_LBUTTONDOWN, WM_LBUTTONUP},
                              {2, WM_MBUTTONDOWN, WM_MBUTTONUP},
                              {3, WM_RBUTTONDOWN, WM_RBUTTONUP}};
  Xdo("mousemove 130 140");
  for (const ButtonCase& c : cases) {
    seen_.clear();
    Xdo("click " + std::to_string(c.button));
    EXPECT_EQ(Numbers(), (std::vector<std::uint32_t>{c.down, c.up})) << c.button;
    const TMsg* down = Last(c.down);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->lParam, PackPoint(30, 60));
  }
}

TEST_F(MessagesTest, TheWheelIsItsOwnMessageNotAButton) {
  Xdo("mousemove 130 140");
  seen_.clear();
  // X reports the wheel as presses and releases of buttons 4 and 5. Two clicks must give just two
  // messages, so the releases add none.
  Xdo("click 4");
  Xdo("click 5");
  EXPECT_EQ(Numbers(), (std::vector<std::uint32_t>{WM_MOUSEWHEEL, WM_MOUSEWHEEL}));
  ASSERT_GE(seen_.size(), 2u);
  const TMsg* last = Last(WM_MOUSEWHEEL);
  // The high half of wParam is a signed 16-bit distance: 0xFF88 is -120, negative for button 5.
  EXPECT_EQ(last->wParam >> 16, 0xFF88u) << "towards the user";
  EXPECT_EQ(last->lParam, PackPoint(30, 60));
}

struct KeyCase {
  const char* keys;
  std::vector<std::uint32_t> messages;
  std::vector<std::uint32_t> codes;
};

TEST_F(MessagesTest, KeysGiveKeyMessagesAndSystemKeysWhileAltIsHeld) {
  // Alt's own press and release count as system keys too, and a letter's code is its capital with
  // or without Shift.
  const KeyCase cases[] = {
      {"key a", {WM_KEYDOWN, WM_KEYUP}, {'A', 'A'}},
      {"key Escape", {WM_KEYDOWN, WM_KEYUP}, {0x1B, 0x1B}},
      {"key Return", {WM_KEYDOWN, WM_KEYUP}, {0x0D, 0x0D}},
      {"keydown alt key b keyup alt",
       {WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYUP},
       {0x12, 'B', 'B', 0x12}},
      {"keydown shift key c keyup shift",
       {WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP, WM_KEYUP},
       {0x10, 'C', 'C', 0x10}},
  };
  for (const KeyCase& c : cases) {
    seen_.clear();
    Xdo(c.keys);
    EXPECT_EQ(Numbers(), c.messages) << c.keys;
    std::vector<std::uint32_t> codes;
    for (const TMsg& m : seen_) {
      if (m.message != WM_MOUSEMOVE) codes.push_back(m.wParam);
    }
    EXPECT_EQ(codes, c.codes) << c.keys;
    for (const TMsg& m : seen_) EXPECT_EQ(m.hwnd, form_.get());
  }
}

TEST_F(MessagesTest, PaintPassesTheHookWhenTheWindowIsExposed) {
  int paints = 0;
  // Replaces the fixture's hook, which drops paints.
  Application.OnMessage = [&](TMsg& msg, bool&) {
    if (msg.message == WM_PAINT && msg.hwnd == form_.get()) ++paints;
  };
  TForm cover(nullptr);
  cover.SetCaption("Probe Cover");
  // Lies wholly within the form, so hiding it uncovers part of the form.
  cover.SetBounds(150, 150, 100, 100);
  cover.Show();
  Settle();
  // Forgets paints from before the cover goes, leaving only those its hiding causes.
  paints = 0;
  cover.Hide();
  ASSERT_TRUE(xt::PumpUntil([&] { return paints > 0; }));
}

TEST_F(MessagesTest, TheHookSeesAMessageBeforeTheWindowDoes) {
  int closes_seen = 0;
  Application.OnMessage = [&](TMsg& msg, bool&) {
    if (msg.message == WM_CLOSE) {
      ++closes_seen;
      EXPECT_TRUE(form_->Visible()) << "the window has not handled it yet";
    }
  };
  Application.PostMessage(form_.get(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(xt::PumpUntil([&] { return !form_->Visible(); }));
  EXPECT_EQ(closes_seen, 1);
}

TEST_F(MessagesTest, AHookThatReassignsItselfKeepsRunning) {
  int calls = 0;
  // Clearing the hook from inside replaces the very callable that is running, and the check after
  // it still reads a capture, so the caller has to keep that callable alive until it returns.
  Application.OnMessage = [&](TMsg&, bool&) {
    ++calls;
    Application.OnMessage = nullptr;
    EXPECT_EQ(calls, 1);
  };
  Application.PostMessage(form_.get(), WM_NULL, 0, 0);
  Application.PostMessage(form_.get(), WM_NULL, 0, 0);
  // Pumps for a fixed time because the second message, arriving with no hook set, leaves nothing
  // to wait for.
  xt::PumpFor(0.05);
  EXPECT_EQ(calls, 1);
}

}  // namespace
