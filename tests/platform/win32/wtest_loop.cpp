// The Win32 loop under real input: the hook sees the queue's messages first and may keep them
// from their window, key releases a window never saw pressed are dropped, posted messages and
// timer ticks take their turns, a timer started as a form shows ticks first on the activated
// and painted form, a message box holds the ticks, and the saver's window holds the screen.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/application.h"
#include "platform/forms.h"
#include "platform/services.h"
#include "platform/controls/spinedit.h"
#include "platform/timer.h"
#include "platform/win32/handles.h"
#include "tests/platform/first_tick_form.h"
#include "tests/platform/win32/wtest_support.h"

namespace {

// Runs the loop, with whatever hook is set, until the condition holds; whether it did.
bool PumpUntil(const std::function<bool()>& condition, DWORD patience = wt::kPatienceMs) {
  DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > patience) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Application.ProcessMessages();
  }
  return true;
}

// Runs the loop for a while, for what must not happen.
void PumpFor(DWORD milliseconds) {
  DWORD start = GetTickCount();
  PumpUntil([&] { return GetTickCount() - start >= milliseconds; }, milliseconds + 1000);
}

// A dialog-like form with one spin edit, shown and focused.
class TEditForm : public TForm {
 public:
  TEditForm() : TForm(nullptr), edit(new TSpinEdit(this, this)) {
    SetBorderStyle(bsDialog);
    SetBounds(100, 100, 200, 120);
    edit->SetBounds(20, 30, 60, 24);
    edit->SetMaxValue(1000);
    edit->SetTabOrder(0);
  }
  TSpinEdit* edit;
};

struct Seen {
  std::vector<TMsg> messages;
  bool Has(std::uint32_t message, std::uint32_t wParam) const {
    for (const TMsg& m : messages) {
      if (m.message == message && m.wParam == wParam) return true;
    }
    return false;
  }
};

class Loop : public ::testing::Test {
 protected:
  void TearDown() override { Application.OnMessage = nullptr; }

  // Records every message the hook is shown, handling those `keep` says.
  void Watch(Seen& seen, std::function<bool(const TMsg&)> keep = nullptr) {
    Application.OnMessage = [&seen, keep](TMsg& msg, bool& handled) {
      seen.messages.push_back(msg);
      if (keep && keep(msg)) handled = true;
    };
  }
};

TEST_F(Loop, TheHookSeesKeysFirstAndMayKeepThemFromTheEdit) {
  TEditForm form;
  form.Show();
  ASSERT_TRUE(PumpUntil([&] { return wt::HasFocus(*form.edit); }));
  Seen seen;
  Watch(seen, [](const TMsg& m) { return m.message == WM_KEYDOWN && m.wParam == '7'; });
  wt::Type("78");
  ASSERT_TRUE(PumpUntil([&] { return seen.Has(WM_KEYUP, '8'); }));
  EXPECT_TRUE(seen.Has(WM_KEYDOWN, '7'));
  for (const TMsg& m : seen.messages) EXPECT_EQ(m.hwnd, &form) << m.message;
  // The kept key never became a character; the other reached the edit, which had its text
  // selected as the form was shown.
  EXPECT_EQ(form.edit->Text(), "8");
}

TEST_F(Loop, AKeyReleasedThatTheFormNeverSawPressedIsDropped) {
  TEditForm first;
  first.Show();
  ASSERT_TRUE(PumpUntil([&] { return first.Active(); }));
  wt::KeyDown('B');
  Seen seen_first;
  Watch(seen_first);
  ASSERT_TRUE(PumpUntil([&] { return seen_first.Has(WM_KEYDOWN, 'B'); }));
  TEditForm second;
  second.Show();
  ASSERT_TRUE(PumpUntil([&] { return second.Active(); }));
  Seen seen;
  Watch(seen);
  wt::KeyUp('B');
  wt::Key('C');
  ASSERT_TRUE(PumpUntil([&] { return seen.Has(WM_KEYUP, 'C'); }));
  EXPECT_TRUE(seen.Has(WM_KEYDOWN, 'C'));
  EXPECT_FALSE(seen.Has(WM_KEYUP, 'B')) << "the release of the key held as the form appeared";
}

TEST_F(Loop, MousePositionsAreTakenInTheFormsClientArea) {
  TEditForm form;
  form.Show();
  ASSERT_TRUE(PumpUntil([&] { return form.Active(); }));
  Seen seen;
  Watch(seen);
  wt::Click(WindowOf(*form.edit), 5, 7);
  ASSERT_TRUE(PumpUntil([&] { return seen.Has(WM_LBUTTONUP, 0); }));
  for (const TMsg& m : seen.messages) {
    if (m.message != WM_LBUTTONDOWN) continue;
    EXPECT_EQ(m.lParam & 0xFFFF, 20 + 5);
    EXPECT_EQ(m.lParam >> 16, 30 + 7);
  }
  EXPECT_TRUE(seen.Has(WM_LBUTTONDOWN, MK_LBUTTON));
}

TEST_F(Loop, PostedMessagesComeInOrderAndAnUnhandledCloseHidesTheForm) {
  TEditForm other;  // made outside the application: no main form, whose close would end a run
  other.Show();
  Seen seen;
  Watch(seen, [](const TMsg& m) { return m.message == WM_APP; });
  Application.PostMessage(&other, WM_APP, 1, -1);
  Application.PostMessage(&other, WM_APP, 2, -2);
  Application.PostMessage(&other, WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return !other.Visible(); }));
  std::vector<std::uint32_t> order;
  for (const TMsg& m : seen.messages) {
    if (m.message == WM_APP || m.message == WM_CLOSE) order.push_back(m.message | m.wParam << 16);
  }
  EXPECT_EQ(order, (std::vector<std::uint32_t>{WM_APP | 1 << 16, WM_APP | 2 << 16, WM_CLOSE}));
}

TEST_F(Loop, TicksPassTheHookAndAHandledTickRunsNoHandler) {
  TEditForm form;
  TTimer* timer = new TTimer(&form);
  int ticks = 0;
  timer->OnTimer = [&ticks](TObject*) { ++ticks; };
  timer->SetInterval(1);
  Seen seen;
  bool keep = false;
  Watch(seen, [&keep](const TMsg& m) { return keep && m.message == WM_TIMER; });
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }));
  EXPECT_TRUE(seen.messages.back().hwnd == &form && seen.messages.back().message == WM_TIMER);
  keep = true;
  int before = ticks;
  std::size_t seen_before = seen.messages.size();
  PumpFor(200);
  EXPECT_EQ(ticks, before);
  EXPECT_GT(seen.messages.size(), seen_before + 3);
}

// As the saver starts its timer, on a plain form and on one that holds the screen (whose
// maximising leaves most of it to paint): the activation and the paint come first.
TEST_F(Loop, ATimerStartedAsAFormShowsTicksFirstOnTheActivatedAndPaintedForm) {
  for (bool holds_screen : {false, true}) {
    TForm* shown = nullptr;
    TFirstTickForm form(holds_screen, [&shown] {
      bool to_paint = GetUpdateRect(WindowOf(*shown), nullptr, FALSE) != FALSE;
      return to_paint ? "tick before the paint" : "tick";
    });
    shown = &form;
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return form.events.size() >= 4; }));
    EXPECT_EQ(form.First(4), (std::vector<std::string>{"show", "activate", "tick", "tick"}))
        << (holds_screen ? "holding the screen" : "a plain form");
  }
}

TEST_F(Loop, AMessageBoxHoldsTheTicksUntilItIsDismissed) {
  TEditForm form;
  TTimer* timer = new TTimer(&form);
  std::atomic<int> ticks = 0;
  timer->OnTimer = [&ticks](TObject*) { ++ticks; };
  timer->SetInterval(1);
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 2; }));
  std::atomic<int> during = -1;
  std::thread dismiss([&] {
    Sleep(400);
    during = ticks.load();
    wt::Key(VK_RETURN);
  });
  int before = ticks;
  ShowMessageBox("flitt_ss", "a message");
  dismiss.join();
  EXPECT_EQ(during, before) << "no tick while the box was open";
  EXPECT_TRUE(PumpUntil([&] { return ticks > before + 2; })) << "ticks go on after it";
}

TEST_F(Loop, TheSaversWindowCoversTheVirtualScreenOnTopWithThePointerHidden) {
  TForm saver(nullptr);
  saver.SetBorderStyle(bsNone);
  saver.SetFormStyle(fsStayOnTop);
  saver.SetColor(clBlack);
  saver.OnActivate = [&saver](TObject*) { saver.SetWindowState(wsMaximized); };
  saver.OnShow = [](TObject*) { ShowCursor(false); };
  saver.OnHide = [](TObject*) { ShowCursor(true); };
  saver.Show();
  HWND window = WindowOf(saver);
  RECT place;
  GetWindowRect(window, &place);
  EXPECT_EQ(place.left, GetSystemMetrics(SM_XVIRTUALSCREEN));
  EXPECT_EQ(place.top, GetSystemMetrics(SM_YVIRTUALSCREEN));
  EXPECT_EQ(saver.ClientWidth(), GetSystemMetrics(SM_CXVIRTUALSCREEN));
  EXPECT_EQ(saver.ClientHeight(), GetSystemMetrics(SM_CYVIRTUALSCREEN));
  EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == window; }));
  wt::Click(window, 300, 200, wt::Button::Right);
  EXPECT_TRUE(PumpUntil([] { return GetCursor() == nullptr; })) << "hidden over the saver";
  saver.Hide();
  EXPECT_FALSE(IsWindowVisible(window));
}

}  // namespace
