// The program's X errors on a real X server: one said in one line and survived, those about a
// window of ours that another client destroyed unsaid (and the form closed), the connection's
// loss the end.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <string>

#include "tests/platform/x11/xtest_xlib.h"  // first: it renames Xlib's Screen
#include "platform/forms.h"
#include "platform/x11/display.h"
#include "tests/platform/x11/xtest_support.h"
#include "tests/platform/x11/xtest_window.h"

namespace {

// No client has an id this high on a fresh server.
constexpr unsigned long kNoSuchWindow = 0x7ffffff;

TEST(XErrors, AnErrorIsSaidInOneLineAndTheProgramGoesOn) {
  testing::internal::CaptureStderr();
  XMapWindow(XDisplay(), kNoSuchWindow);
  XSync(XDisplay(), False);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.rfind("flitt_ss: X error: BadWindow", 0), 0u) << said;
  EXPECT_NE(said.find("X_MapWindow"), std::string::npos) << said;
  EXPECT_NE(said.find("0x7ffffff"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
  XWindowAttributes attributes{};
  EXPECT_TRUE(XGetWindowAttributes(XDisplay(), XRoot(), &attributes)) << "the display still works";
}

// Each form: shown, its window destroyed by another client, then drawn on as a tick would
// before the end reaches it.
struct DestroyedCase {
  const char* what;
  bool holds_screen;
};

const DestroyedCase kDestroyed[] = {
    {"a dialog's window", false},
    {"a screen-holding window", true},
};

TEST(XErrors, AWindowOfOursDestroyedByAnotherClientClosesItsFormQuietly) {
  xt::Watchdog watchdog;
  xt::OtherClient other;
  for (const DestroyedCase& c : kDestroyed) {
    TForm form(nullptr);
    form.SetBounds(20, 20, 200, 150);
    if (c.holds_screen) {
      form.SetBorderStyle(bsNone);
      form.SetFormStyle(fsStayOnTop);
    }
    int hides = 0;
    form.OnHide = [&](TObject*) { ++hides; };
    form.Show();
    xt::Settle();
    std::string first = xt::WindowOf(form);
    testing::internal::CaptureStderr();
    XDestroyWindow(other.display(), std::stoul(first));
    XSync(other.display(), False);
    form.Canvas().MoveTo(0, 0);
    form.Canvas().LineTo(20, 10);
    EXPECT_TRUE(xt::PumpUntil([&] { return hides == 1; })) << c.what << ": OnHide fired";
    EXPECT_FALSE(form.Visible()) << c.what;
    XSync(XDisplay(), False);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what << ": nothing said";

    form.Show();
    xt::Settle();
    EXPECT_TRUE(form.Visible()) << c.what << ": shown again";
    EXPECT_NE(xt::WindowOf(form), first) << c.what << ": in a new window";
    XWindowAttributes attributes{};
    EXPECT_TRUE(XGetWindowAttributes(other.display(), std::stoul(xt::WindowOf(form)), &attributes))
        << c.what;
    form.Hide();
  }
}

TEST(XErrors, LosingTheConnectionEndsTheProgramWithStatusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        shutdown(ConnectionNumber(XDisplay()), SHUT_RDWR);
        XSync(XDisplay(), False);
      },
      testing::ExitedWithCode(1), "flitt_ss: lost the connection to the X display");
}

}  // namespace
