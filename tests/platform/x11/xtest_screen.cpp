// The screen across two monitors side by side: the screen object and a maximised form take
// the whole root; a centred form is centred on the monitor under the pointer; a maximised
// form follows the screen when it changes size, asking the server no more than it needs.
#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/forms.h"
#include "platform/services.h"
#include "tests/platform/x11/xtest_support.h"
#include "tests/platform/x11/xtest_xlib.h"
#include "tests/platform/x11/xtest_window.h"

namespace {

// How often the root window's size has been asked of the server (a round trip each).
int root_size_queries = 0;

}  // namespace

// Counts the root's size queries on the way to Xlib's own XGetGeometry.
extern "C" Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y,
                               unsigned* width, unsigned* height, unsigned* border,
                               unsigned* depth) {
  using Real = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*,
                          unsigned*, unsigned*);
  static auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "XGetGeometry"));
  if (drawable == DefaultRootWindow(display)) ++root_size_queries;
  return real(display, drawable, root, x, y, width, height, border, depth);
}

namespace {

using xt::GeometryOf;
using xt::Settle;
using xt::WindowNamed;
using xt::Xdo;

constexpr int kMonitorWidth = 512;

class ScreenTest : public testing::Test {
 protected:
  // Two 512 x 768 monitors on the 1024 x 768 screen, set before the toolkit first asks.
  static void SetUpTestSuite() {
    std::system("xrandr --setmonitor Left 512/135x768/203+0+0 screen >/dev/null");
    std::system("xrandr --setmonitor Right 512/135x768/203+512+0 none >/dev/null");
  }

  xt::Watchdog watchdog_;
};

TEST_F(ScreenTest, TheServerHasTwoMonitors) {
  EXPECT_NE(xt::Output("xrandr --listmonitors").find("Monitors: 2"), std::string::npos);
}

TEST_F(ScreenTest, TheScreenIsTheWholeRootAcrossTheMonitors) {
  EXPECT_EQ(Screen.Width(), 1024);
  EXPECT_EQ(Screen.Height(), 768);
}

TEST_F(ScreenTest, GetCursorPosReadsThePointerOnTheRoot) {
  struct Case {
    int x, y;
  };
  const Case cases[] = {{0, 0}, {1023, 767}, {511, 10}, {512, 300}, {620, 459}};
  for (const Case& c : cases) {
    Xdo("mousemove " + std::to_string(c.x) + " " + std::to_string(c.y));
    TPoint point{-1, -1};
    GetCursorPos(point);
    EXPECT_EQ(point.x, c.x);
    EXPECT_EQ(point.y, c.y);
  }
}

TEST_F(ScreenTest, AMaximisedBorderlessFormCoversBothMonitors) {
  TForm form(nullptr);
  form.SetCaption("Probe Both");
  form.SetBorderStyle(bsNone);
  form.SetBounds(418, 298, 347, 214);
  form.Show();
  form.SetWindowState(wsMaximized);
  EXPECT_EQ(form.ClientWidth(), 1024);
  EXPECT_EQ(form.ClientHeight(), 768);
  Settle();
  auto g = GeometryOf(WindowNamed("Probe Both"));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->x, 0);
  EXPECT_EQ(g->y, 0);
  EXPECT_EQ(g->width, 1024);
  EXPECT_EQ(g->height, 768);
}

// Maximising a form and showing it, as the saver's start does, places it twice and asks the
// root's size once for each; following the screen from then on asks nothing more.
TEST_F(ScreenTest, AMaximisedFormAsksTheScreensSizeOncePerPlacing) {
  TForm form(nullptr);
  form.SetCaption("Probe Queries");
  form.SetBorderStyle(bsNone);
  root_size_queries = 0;
  form.SetWindowState(wsMaximized);
  form.Show();
  EXPECT_LE(root_size_queries, 2);
  EXPECT_EQ(form.ClientWidth(), 1024);
  EXPECT_EQ(form.ClientHeight(), 768);
}

TEST_F(ScreenTest, ACentredFormIsCentredOnTheMonitorUnderThePointer) {
  struct Case {
    int pointer_x;
    int monitor_left;
  };
  const Case cases[] = {{100, 0}, {700, kMonitorWidth}};
  for (const Case& c : cases) {
    Xdo("mousemove " + std::to_string(c.pointer_x) + " 300");
    TForm form(nullptr);
    form.SetCaption("Probe Centred");
    form.SetBorderStyle(bsDialog);
    form.SetPosition(poScreenCenter);
    form.SetBounds(0, 0, 350, 187);
    form.Show();
    Settle();
    auto g = GeometryOf(WindowNamed("Probe Centred"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->x, c.monitor_left + (kMonitorWidth - 350) / 2) << "pointer at " << c.pointer_x;
    EXPECT_EQ(g->y, (768 - 187) / 2);
  }
}

// Last, since it changes the screen: the left monitor alone, then the right one added again.
TEST_F(ScreenTest, AMaximisedFormFollowsTheScreenWithoutAnotherActivation) {
  std::system("xrandr --fb 512x768 >/dev/null 2>&1");  // sizes the screen, refusing the mode
  ASSERT_EQ(Screen.Width(), 512);
  TForm form(nullptr);
  form.SetCaption("Probe Follower");
  form.SetBorderStyle(bsNone);
  form.SetFormStyle(fsStayOnTop);
  int activations = 0;
  form.OnActivate = [&](TObject*) { ++activations; };
  form.SetWindowState(wsMaximized);
  form.Show();
  Settle();
  EXPECT_EQ(form.ClientWidth(), 512);

  std::system("xrandr --fb 1024x768 >/dev/null 2>&1");
  EXPECT_TRUE(xt::PumpUntil([&] {
    auto g = GeometryOf(xt::WindowOf(form));
    return g && g->x == 0 && g->y == 0 && g->width == 1024 && g->height == 768;
  })) << "the window covers the grown screen";
  EXPECT_EQ(form.ClientWidth(), 1024);
  EXPECT_EQ(form.ClientHeight(), 768);
  EXPECT_EQ(Screen.Width(), 1024);
  EXPECT_EQ(activations, 1) << "following the screen fires no activation";
}

}  // namespace
