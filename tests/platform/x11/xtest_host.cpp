// Forms inside a host's window on a real X server: which windows can host one, the child
// window that covers and follows the host, the host's signals, and the host going away.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>

#include "tests/platform/x11/xtest_xlib.h"  // first: it renames Xlib's Screen
#include "platform/x11/display.h"
#include "platform/forms.h"
#include "platform/services.h"
#include "tests/platform/x11/xtest_support.h"

namespace {

using xt::PumpUntil;

// No client has an id this high on a fresh server.
constexpr unsigned long kNoSuchWindow = 0x7ffffff;

struct HostCase {
  const char* what;
  bool input_only;
  bool destroyed;
  HostWindowCheck check;
};

const HostCase kCases[] = {
    {"a mapped window of another client", false, false, HostWindowCheck::Usable},
    {"an input-only window", true, false, HostWindowCheck::InputOnlyWindow},
    {"a window destroyed since", false, true, HostWindowCheck::NoWindow},
};

TEST(HostWindow, OnlyExistingDrawableWindowsHost) {
  xt::OtherClient other;
  Display* display = other.display();
  ASSERT_NE(display, nullptr);
  Window root = DefaultRootWindow(display);
  EXPECT_EQ(CheckHostWindow(root), HostWindowCheck::ScreenRoot) << "the root window";
  EXPECT_EQ(CheckHostWindow(kNoSuchWindow), HostWindowCheck::NoWindow) << "an id no window has";
  for (const HostCase& c : kCases) {
    XSetWindowAttributes attributes{};
    Window window = XCreateWindow(display, root, 0, 0, 40, 30, 0, CopyFromParent,
                                  c.input_only ? InputOnly : InputOutput, CopyFromParent, 0,
                                  &attributes);
    XMapWindow(display, window);
    if (c.destroyed) XDestroyWindow(display, window);
    XSync(display, False);
    EXPECT_EQ(CheckHostWindow(window), c.check) << c.what;
    if (!c.destroyed) XDestroyWindow(display, window);
  }
}

// A host of another client, and a form of ours inside it that counts its events.
class HostedFormTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(host_client_.display(), nullptr);
    host_ = XCreateSimpleWindow(host_client_.display(), DefaultRootWindow(host_client_.display()),
                                60, 40, 152, 112, 0, 0, 0);
    XMapWindow(host_client_.display(), host_);
    XSync(host_client_.display(), False);
    form_ = std::make_unique<TForm>(nullptr);
    form_->OnActivate = [this](TObject*) { ++activations_; };
    form_->OnHide = [this](TObject*) { ++hides_; };
    form_->SetParentWindow(host_);
  }

  // The host goes first, and its end is handled: a later test's host may get the same id.
  void TearDown() override {
    if (host_) XDestroyWindow(host_client_.display(), host_);
    XSync(host_client_.display(), False);
    XSync(XDisplay(), False);
    xt::Settle();
    form_.reset();
  }

  // Our window's parent and size, as the server has them.
  bool ChildOfHostSized(unsigned width, unsigned height) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(host_client_.display(), host_, &root, &parent, &children, &count);
    bool ok = false;
    if (count == 1) {
      XWindowAttributes attributes{};
      XGetWindowAttributes(host_client_.display(), children[0], &attributes);
      ok = attributes.width == static_cast<int>(width) &&
           attributes.height == static_cast<int>(height);
    }
    if (children) XFree(children);
    return ok;
  }

  xt::Watchdog watchdog_;
  xt::OtherClient host_client_;
  Window host_ = 0;
  std::unique_ptr<TForm> form_;
  int activations_ = 0;
  int hides_ = 0;
};

TEST_F(HostedFormTest, ShownItCoversTheHostAndFollowsItsSizeWithoutTakingTheFocus) {
  Window focus_before = 0;
  int revert = 0;
  XGetInputFocus(host_client_.display(), &focus_before, &revert);
  form_->Show();
  form_->SetWindowState(wsMaximized);
  EXPECT_EQ(activations_, 1);
  EXPECT_EQ(form_->ClientWidth(), 152);
  EXPECT_EQ(form_->ClientHeight(), 112);
  EXPECT_TRUE(PumpUntil([&] { return ChildOfHostSized(152, 112); }));
  XResizeWindow(host_client_.display(), host_, 300, 200);
  XSync(host_client_.display(), False);
  EXPECT_TRUE(PumpUntil([&] { return form_->ClientWidth() == 300; }));
  EXPECT_EQ(form_->ClientHeight(), 200);
  EXPECT_TRUE(ChildOfHostSized(300, 200));
  Window focus_after = 0;
  XGetInputFocus(host_client_.display(), &focus_after, &revert);
  EXPECT_EQ(focus_after, focus_before);
}

TEST_F(HostedFormTest, SigusrOneActivatesItAgainAndSigtermClosesIt) {
  form_->Show();
  raise(SIGUSR1);
  EXPECT_TRUE(PumpUntil([&] { return activations_ == 2; }));
  EXPECT_TRUE(form_->Visible());
  raise(SIGTERM);
  EXPECT_TRUE(PumpUntil([&] { return hides_ == 1; }));  // every shown form hides as the run ends
  EXPECT_FALSE(form_->Visible());
}

TEST_F(HostedFormTest, TheHostsDestructionClosesIt) {
  form_->Show();
  XDestroyWindow(host_client_.display(), host_);
  host_ = 0;
  XSync(host_client_.display(), False);
  EXPECT_TRUE(PumpUntil([&] { return hides_ == 1; }));
}

// Requests sent after the host went, before its end reached us, fail: making our window,
// or drawing on it, which went with the host. The program must go on to end as the host
// wants, not die of the error. With `made` our window exists before the host goes.
void ShowDrawAfterHostWent(TForm& form, Display* host_client, Window host, bool made) {
  form.Show();
  if (made) XSync(XDisplay(), False);
  XDestroyWindow(host_client, host);
  XSync(host_client, False);
  form.Canvas().MoveTo(0, 0);
  form.Canvas().LineTo(20, 10);
  XSync(XDisplay(), False);
}

TEST_F(HostedFormTest, TheHostGoingBeforeItsEndReachesUsIsHarmless) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (bool made : {true, false}) {
    EXPECT_EXIT(
        {
          ShowDrawAfterHostWent(*form_, host_client_.display(), host_, made);
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << (made ? "drawing on our window" : "making our window");
  }
}

}  // namespace
