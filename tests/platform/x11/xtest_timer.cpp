// The window timer in the running loop: its rate, its ticks as hooked messages, no overlap,
// no pile-up after a slow handler, no tick once disabled or destroyed, and the first tick of a
// timer started as a form shows only after the form's activation.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/application.h"
#include "platform/forms.h"
#include "platform/timer.h"
#include "tests/platform/first_tick_form.h"
#include "tests/platform/x11/xtest_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// Loose bounds for the measured rate at the floor period (about 60 ticks a second).
constexpr double kMinFloorRate = 10;
constexpr double kMaxFloorRate = 200;

// Each test starts with a shown form and a stopped timer on it. The test sets the interval,
// enables the timer and pumps the loop, while the default OnTimer puts the time of each tick in
// ticks_. Tests that need another reaction replace OnTimer.
class TimerTest : public testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetCaption("Probe Timer");
    form_->SetBounds(10, 10, 100, 100);
    form_->Show();
    // A plain pointer, because the timer goes with the form it is given. After form_.reset() it
    // must not be used.
    timer_ = new TTimer(form_.get());
    // Stopped until the test has set its interval and handler, so that no early tick is counted.
    timer_->SetEnabled(false);
    timer_->OnTimer = [this](TObject* sender) {
      EXPECT_EQ(sender, timer_);
      ticks_.push_back(Clock::now());
    };
  }

  // The hooks capture locals of the test body, which are gone by now, while Application outlives
  // the test.
  void TearDown() override { Application.OnMessage = nullptr; }

  // Ticks a second while the loop runs for `seconds`.
  double MeasureRate(double seconds) {
    ticks_.clear();
    auto start = Clock::now();
    xt::PumpFor(seconds);
    // Divides by the time really spent, since PumpFor looks at its deadline only between rounds
    // and can overrun: 61 ticks in 1.02 s give 59.8.
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    return ticks_.size() / elapsed;
  }

  // Declared first, so destroyed last: the alarm also covers SetUp and the destruction of the
  // form.
  xt::Watchdog watchdog_;
  std::unique_ptr<TForm> form_;
  TTimer* timer_ = nullptr;
  std::vector<Clock::time_point> ticks_;
};

TEST_F(TimerTest, AShortIntervalTicksAtTheFloorRate) {
  timer_->SetInterval(1);
  timer_->SetEnabled(true);
  double rate = MeasureRate(1.0);
  std::printf("timer rate at Interval 1: %.1f ticks/s (floor period %.2f ms)\n", rate,
              TTimer::kFloorPeriodSeconds * 1000);
  EXPECT_GT(rate, kMinFloorRate);
  EXPECT_LT(rate, kMaxFloorRate);
}

TEST_F(TimerTest, ALongerIntervalTicksMoreSlowly) {
  timer_->SetInterval(100);
  timer_->SetEnabled(true);
  double rate = MeasureRate(1.0);
  std::printf("timer rate at Interval 100: %.1f ticks/s\n", rate);
  // About 10 ticks fit in the second; the bounds leave room for a late loop and for one tick more
  // at the edge.
  EXPECT_GE(rate, 5);
  EXPECT_LE(rate, 12);
}

TEST_F(TimerTest, ATickPassesTheHookFirstAndTheHookCanHandleIt) {
  std::vector<TMsg> seen;
  bool handle = false;
  Application.OnMessage = [&](TMsg& msg, bool& handled) {
    if (msg.message != WM_TIMER) return;
    // Both counts are 0 at the first tick and 1 at the second. Had OnTimer run before the hook,
    // ticks_ would be one ahead.
    if (!handle) {
      EXPECT_EQ(ticks_.size(), seen.size()) << "the hook sees a tick before OnTimer";
    }
    seen.push_back(msg);
    handled = handle;
  };
  timer_->SetInterval(1);
  timer_->SetEnabled(true);
  ASSERT_TRUE(xt::PumpUntil([&] { return ticks_.size() >= 3; }));
  EXPECT_EQ(seen.front().hwnd, form_.get());
  EXPECT_EQ(seen.front().wParam, seen.back().wParam) << "one timer, one id";

  handle = true;
  std::size_t ticks_before = ticks_.size();
  std::size_t seen_before = seen.size();
  // Waits on the hook's count, as ticks_ no longer grows once the hook handles the ticks.
  ASSERT_TRUE(xt::PumpUntil([&] { return seen.size() >= seen_before + 3; }));
  EXPECT_EQ(ticks_.size(), ticks_before) << "a handled tick does not run OnTimer";
}

TEST_F(TimerTest, ATickNeverRunsInsideAnotherHandler) {
  bool inside = false;
  int nested = 0;
  timer_->OnTimer = [&](TObject*) {
    if (inside) ++nested;
    inside = true;
    ticks_.push_back(Clock::now());
    // Longer than the floor period of about 17 ms, so another tick is due when the nested
    // ProcessMessages runs. Only then does the test prove anything.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Application.ProcessMessages();
    inside = false;
  };
  timer_->SetInterval(1);
  timer_->SetEnabled(true);
  ASSERT_TRUE(xt::PumpUntil([&] { return ticks_.size() >= 10; }));
  EXPECT_EQ(nested, 0);
}

TEST_F(TimerTest, TicksDoNotPileUpBehindASlowHandler) {
  constexpr auto kStall = std::chrono::milliseconds(300);
  bool stalled = false;
  timer_->OnTimer = [&](TObject*) {
    ticks_.push_back(Clock::now());
    if (!stalled) {
      stalled = true;
      std::this_thread::sleep_for(kStall);
    }
  };
  timer_->SetInterval(1);
  timer_->SetEnabled(true);
  ASSERT_TRUE(xt::PumpUntil([&] { return stalled; }));
  // PumpUntil tests its condition only after ProcessMessages has returned, so the slow handler is
  // over by now, although it set the flag before it slept.
  auto resumed = Clock::now();
  xt::PumpFor(0.05);
  int soon = 0;
  // The stalling tick noted its time before the sleep and is not counted. About three periods fit
  // in 50 ms, and the limit of 5 allows for one already due.
  for (auto t : ticks_) soon += t >= resumed;
  std::printf("ticks in the 50 ms after a 300 ms handler: %d\n", soon);
  EXPECT_LE(soon, 5) << "the 18 periods missed are not made up for";
}

TEST_F(TimerTest, ADisabledTimerStopsAndARestartedOneGoesOn) {
  timer_->SetInterval(1);
  timer_->SetEnabled(true);
  ASSERT_TRUE(xt::PumpUntil([&] { return ticks_.size() >= 2; }));
  timer_->SetEnabled(false);
  // Cleared after the stop, so whatever is recorded from here on came from a disabled timer; 0.2 s
  // would hold about 12 ticks.
  ticks_.clear();
  xt::PumpFor(0.2);
  EXPECT_TRUE(ticks_.empty());
  timer_->SetEnabled(true);
  ASSERT_TRUE(xt::PumpUntil([&] { return ticks_.size() >= 2; }));
}

TEST_F(TimerTest, DisablingInsideTheHookStopsTheTicksOnTimer) {
  Application.OnMessage = [&](TMsg& msg, bool&) {
    // The message is not marked as handled, so it goes on to the timer, which must drop it because
    // it is now disabled.
    if (msg.message == WM_TIMER) timer_->SetEnabled(false);
  };
  timer_->SetInterval(1);
  timer_->SetEnabled(true);
  xt::PumpFor(0.2);
  EXPECT_TRUE(ticks_.empty());
}

TEST_F(TimerTest, ATimerDestroyedWithItsFormTicksNoMore) {
  int ticks = 0;
  timer_->OnTimer = [&](TObject*) { ++ticks; };
  timer_->SetInterval(1);
  timer_->SetEnabled(true);
  ASSERT_TRUE(xt::PumpUntil([&] { return ticks >= 2; }));
  form_.reset();
  int at_destruction = ticks;
  xt::PumpFor(0.2);
  EXPECT_EQ(ticks, at_destruction);
}

// As the saver starts its timer, on a plain form and on one that holds the screen (out of any
// window manager's hands): the activation, which runs FlockInit in the saver, comes first.
TEST(TimerFirstTick, ATimerStartedAsAFormShowsTicksAfterTheActivation) {
  // No fixture here, so the test arms its own alarm; one span of 20 s covers both forms.
  xt::Watchdog watchdog;
  for (bool holds_screen : {false, true}) {
    TFirstTickForm form(holds_screen, [] { return "tick"; });
    form.Show();
    ASSERT_TRUE(xt::PumpUntil([&] { return form.events.size() >= 4; }));
    EXPECT_EQ(form.First(4), (std::vector<std::string>{"show", "activate", "tick", "tick"}))
        << (holds_screen ? "holding the screen" : "a plain form");
  }
}

TEST_F(TimerTest, LayoutPropertiesSetTheTimer) {
  int ticks = 0;
  form_->RegisterHandler("tmrTickTimer", [&](TObject*) { ++ticks; });
  TPropertyValue enabled;
  enabled.kind = TPropertyValue::Kind::Identifier;
  enabled.text = "True";
  TPropertyValue interval;
  interval.integer = 1;
  TPropertyValue handler;
  handler.kind = TPropertyValue::Kind::Identifier;
  handler.text = "tmrTickTimer";
  timer_->SetProperty("Interval", interval);
  timer_->SetProperty("OnTimer", handler);
  // Enabled comes last, so the timer starts with its interval and handler already in place.
  timer_->SetProperty("Enabled", enabled);
  EXPECT_EQ(timer_->Interval(), 1u);
  EXPECT_TRUE(timer_->Enabled());
  ASSERT_TRUE(xt::PumpUntil([&] { return ticks >= 2; }));
}

}  // namespace
