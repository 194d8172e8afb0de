// An exception escaping a handler: shown in a modal message box captioned with the title,
// during which only the box is served; dismissed, the loop goes on.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/forms.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "tests/platform/x11/xtest_support.h"
#include "tests/platform/x11/xtest_xlib.h"

namespace {

using Clock = std::chrono::steady_clock;
using xt::Settle;

constexpr const char* kTitle = "Probe Title";

// In the background: waits for the window named `title`, notes its id in a file, waits a
// moment (during which the loop must serve only the box), then presses `key`.
class Dismisser {
 public:
  Dismisser(const std::string& title, const std::string& key)
      : file_("/tmp/xtest-msgbox-" + std::to_string(getpid()) + "-" + key) {
    std::remove(file_.c_str());
    std::string command = "(xdotool search --sync --name '^" + title + "$' > " + file_ +
                          "; sleep 0.3; xwininfo -root -children > " + StackFile() +
                          "; xdotool key " + key + ") &";
    std::system(command.c_str());
  }
  ~Dismisser() {
    std::remove(file_.c_str());
    std::remove(StackFile().c_str());
  }

  // The root's children, top first, as they lay just before the key.
  std::vector<unsigned long> StackingWhileShown() const {
    std::ifstream in(StackFile());
    std::vector<unsigned long> order;
    for (std::string word; in >> word;) {
      if (word.rfind("0x", 0) == 0) order.push_back(std::stoul(word, nullptr, 16));
    }
    return order;
  }

  // The id of the box the helper found, once it found one.
  std::string Found() const {
    std::ifstream in(file_);
    std::string id;
    in >> id;
    return id;
  }

 private:
  std::string StackFile() const { return file_ + ".stack"; }

  std::string file_;
};

// Where a window lies among the root's children, top first; the end when it is not there.
long PlaceIn(const std::vector<unsigned long>& order, const std::string& window) {
  auto found = std::find(order.begin(), order.end(), std::stoul(window));
  return found - order.begin();
}

// The root's children, top first, as they lie now.
std::vector<unsigned long> StackingNow() {
  xt::OtherClient other;
  Window root = None, parent = None, *children = nullptr;
  unsigned count = 0;
  XQueryTree(other.display(), DefaultRootWindow(other.display()), &root, &parent, &children,
             &count);
  std::vector<unsigned long> order(children, children + count);
  if (children) XFree(children);
  std::reverse(order.begin(), order.end());
  return order;
}

// Shows a form that holds the screen; its window takes the application's title as its name,
// which must not be the box's.
void ShowHolding(TForm& saver, const char* name) {
  saver.SetBorderStyle(bsNone);
  saver.SetFormStyle(fsStayOnTop);
  saver.SetWindowState(wsMaximized);
  Application.Title = name;
  saver.Show();
  Application.Title = kTitle;
}

class MessageBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    Application.Title = kTitle;
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetCaption("Probe Box Owner");
    form_->SetBounds(10, 10, 200, 150);
    form_->Show();
    Settle();
  }

  void TearDown() override { Application.OnMessage = nullptr; }

  xt::Watchdog watchdog_;
  std::unique_ptr<TForm> form_;
};

TEST(MessageBoxTitleTest, TheTitleDefaultsToTheExecutablesName) {
  EXPECT_EQ(Application.Title, "platform_xtest_msgbox");
}

TEST_F(MessageBoxTest, AnExceptionInATimerHandlerIsShownAndTheLoopGoesOn) {
  auto* timer = new TTimer(form_.get());
  timer->SetInterval(1);
  int hooked_ticks = 0;
  int hooked_at_throw = -1;
  int hooked_after_box = -1;
  Clock::time_point thrown, resumed;
  int ticks = 0;
  Application.OnMessage = [&](TMsg& msg, bool&) { hooked_ticks += msg.message == WM_TIMER; };
  timer->OnTimer = [&](TObject*) {
    ++ticks;
    if (ticks == 1) {
      hooked_at_throw = hooked_ticks;
      thrown = Clock::now();
      throw Exception("Probe failure");
    }
    if (ticks == 2) {
      hooked_after_box = hooked_ticks;
      resumed = Clock::now();
    }
  };
  Dismisser dismisser(kTitle, "Return");
  ASSERT_TRUE(xt::PumpUntil([&] { return ticks >= 5; }));

  EXPECT_NE(dismisser.Found(), "") << "a box captioned with the title was shown";
  EXPECT_GE(std::chrono::duration<double>(resumed - thrown).count(), 0.25)
      << "the box held the loop until dismissed";
  EXPECT_EQ(hooked_after_box, hooked_at_throw + 1) << "no tick was served while it was open";
  EXPECT_TRUE(form_->Visible());
}

TEST_F(MessageBoxTest, AnExceptionInTheHookIsShownAndLaterMessagesStillCome) {
  int delivered = 0;
  Application.OnMessage = [&](TMsg& msg, bool&) {
    if (msg.message != WM_NULL) return;
    if (++delivered == 1) throw std::runtime_error("Probe hook failure");
  };
  Dismisser dismisser(kTitle, "Escape");
  for (int i = 0; i < 3; ++i) Application.PostMessage(form_.get(), WM_NULL, 0, 0);
  ASSERT_TRUE(xt::PumpUntil([&] { return delivered == 3; }));
  EXPECT_NE(dismisser.Found(), "");
}

TEST_F(MessageBoxTest, AnythingThrownIsShown) {
  Dismisser dismisser(kTitle, "space");
  Application.RunHandler([] { throw 42; });
  EXPECT_NE(dismisser.Found(), "");
}

TEST_F(MessageBoxTest, TheBoxGetsTheInputFromAFormHoldingTheGrabs) {
  TForm saver(nullptr);
  ShowHolding(saver, "Probe Grabbing");
  xt::OtherClient other;
  ASSERT_TRUE(xt::PumpUntil([&] { return other.TryGrabKeyboard() == AlreadyGrabbed; }));

  Dismisser dismisser(kTitle, "Return");
  ShowMessageBox(kTitle, "Probe message @ 100%");
  EXPECT_NE(dismisser.Found(), "") << "dismissed with a key while the form was grabbing";
  Settle();
  EXPECT_EQ(other.TryGrabKeyboard(), AlreadyGrabbed) << "the form grabs again";
  EXPECT_EQ(xt::FocusedWindow(), xt::WindowNamed("Probe Grabbing"));
}

TEST_F(MessageBoxTest, TheBoxShowsAboveAFormHoldingTheScreenThatThenComesBackOnTop) {
  TForm saver(nullptr);
  ShowHolding(saver, "Probe Screen Holder");
  Settle();
  std::string held = xt::WindowNamed("Probe Screen Holder");
  ASSERT_NE(held, "");

  Dismisser dismisser(kTitle, "Return");
  ShowMessageBox(kTitle, "Probe message");
  std::vector<unsigned long> during = dismisser.StackingWhileShown();
  ASSERT_NE(dismisser.Found(), "");
  EXPECT_LT(PlaceIn(during, dismisser.Found()), PlaceIn(during, held)) << "the box is seen";
  ASSERT_TRUE(xt::PumpUntil([&] {
    std::vector<unsigned long> now = StackingNow();
    return !now.empty() && now.front() == std::stoul(held);
  })) << "with the box gone, the form is on top of every window again";
}

}  // namespace
