// The canvas on a real window: lines in the pen colour with both ends drawn, erased exactly
// by drawing them again in black, sent once the message ends, gathered into few requests
// with the same pixels, and lost only where exposed.
#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/forms.h"
#include "tests/platform/x11/xtest_support.h"

namespace {

using xt::Rgb;
using xt::ScreenShot;
using xt::Settle;

// Draws lines through the canvas of a borderless black form and reads the result back from the
// screen. SetUp gives each test a fresh, shown form; a test draws, lets Settle bring the window up
// to date, then counts or samples pixels in a ScreenShot, adding kLeft and kTop to turn form
// coordinates into screen ones. Tests that draw from inside a message set Application.OnMessage to
// a lambda holding the fixture, so they clear it again before the fixture goes.
constexpr int kLeft = 200;
constexpr int kTop = 100;
constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr Rgb kBlackRgb{0, 0, 0};

class CanvasTest : public testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetCaption("Probe Canvas");
    // With no border, form pixel (0, 0) lies exactly at (kLeft, kTop) on the screen; a frame would
    // shift each sampled position.
    form_->SetBorderStyle(bsNone);
    form_->SetColor(clBlack);
    form_->SetBounds(kLeft, kTop, kWidth, kHeight);
    form_->Show();
    Settle();
  }

  void Line(TColor colour, int x1, int y1, int x2, int y2) {
    TCanvas& canvas = form_->Canvas();
    canvas.SetPenColor(colour);
    canvas.MoveTo(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1));
    canvas.LineTo(static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2));
  }

  // Pixels of the form that are not black.
  int Lit() const { return ScreenShot().CountOther(kLeft, kTop, kWidth, kHeight, kBlackRgb); }

  // Declared before form_, so it is made first and destroyed last, and still exists while the form
  // is torn down.
  xt::Watchdog watchdog_;
  std::unique_ptr<TForm> form_;
};

struct ColourCase {
  // Red is the low byte: 0x102030 shows as red 0x30, green 0x20, blue 0x10.
  TColor colour;
  Rgb shown;
};

TEST_F(CanvasTest, LinesUseThePenColourAndDrawBothEnds) {
  const ColourCase cases[] = {{0x0000FF, {255, 0, 0}},
                              {0x00FF00, {0, 255, 0}},
                              {0xFF0000, {0, 0, 255}},
                              {0xFFFFFF, {255, 255, 255}},
                              {0x102030, {0x30, 0x20, 0x10}}};
  int y = 10;
  for (const ColourCase& c : cases) {
    Line(c.colour, 10, y, 40, y);
    y += 10;
  }
  Settle();
  ScreenShot shot;
  ASSERT_TRUE(shot.Valid());
  y = 10;
  for (const ColourCase& c : cases) {
    EXPECT_EQ(shot.At(kLeft + 10, kTop + y), c.shown) << "first end, colour " << c.colour;
    EXPECT_EQ(shot.At(kLeft + 40, kTop + y), c.shown) << "last end, colour " << c.colour;
    EXPECT_EQ(shot.At(kLeft + 41, kTop + y), kBlackRgb) << "one past the end";
    // x from 10 to 40 with both ends is 31 pixels; counting the whole row also catches stray ones.
    EXPECT_EQ(shot.CountOther(kLeft, kTop + y, kWidth, 1, kBlackRgb), 31);
    y += 10;
  }
}

struct SegmentCase {
  int x1, y1, x2, y2;
};

TEST_F(CanvasTest, RedrawingInBlackRemovesExactlyTheLinesPixels) {
  // A single point, shallow and steep lines, one drawn leftwards and upwards, and one from corner
  // to corner, ending on the last pixel of the 300 x 200 form.
  const SegmentCase cases[] = {
      {5, 5, 5, 5}, {20, 30, 120, 37}, {250, 10, 260, 190}, {100, 150, 10, 60}, {0, 0, 299, 199}};
  for (const SegmentCase& c : cases) Line(clWhite, c.x1, c.y1, c.x2, c.y2);
  Settle();
  // Without this, a canvas that drew nothing would pass the check for zero below.
  EXPECT_GT(Lit(), 0);
  for (const SegmentCase& c : cases) Line(clBlack, c.x1, c.y1, c.x2, c.y2);
  Settle();
  EXPECT_EQ(Lit(), 0);
}

TEST_F(CanvasTest, PenColourFieldIsTheColourDrawn) {
  TCanvas& canvas = form_->Canvas();
  canvas.Pen.Color = 0x0000FF;
  // Moving and drawing to the same point still lights one pixel, because both ends are drawn.
  canvas.MoveTo(3, 3);
  canvas.LineTo(3, 3);
  Settle();
  EXPECT_EQ(ScreenShot().At(kLeft + 3, kTop + 3), (Rgb{255, 0, 0}));
}

TEST_F(CanvasTest, LinesDrawnInAMessageAreSentWhenItEnds) {
  Application.OnMessage = [this](TMsg& msg, bool&) {
    if (msg.message == WM_NULL) Line(clWhite, 50, 50, 60, 50);
  };
  Application.PostMessage(form_.get(), WM_NULL, 0, 0);
  // No Settle follows: the shot must already hold the line when ProcessMessages returns, or the
  // test would not show that the message's end sent it. The line covers x 50 to 60, so 11 pixels.
  Application.ProcessMessages();
  Application.OnMessage = nullptr;
  EXPECT_EQ(ScreenShot().CountOther(kLeft, kTop, kWidth, kHeight, kBlackRgb), 11);
}

// Erase-and-redraw tangles of three pens in one 140 x 190 area: crossings, shared end
// points, a same-colour run, a line clipped by the window's top edge.
struct PenSegment {
  TColor colour;
  int x1, y1, x2, y2;
};
// The order matters: the blue line from (10, 10) is erased two entries later, after a white one
// has crossed it, so the crossing ends up black. The line from (20, -40) to (100, 40) enters the
// window at x = 60.
const PenSegment kTangle[] = {
    {0xFF0000, 10, 10, 60, 40},   {clWhite, 30, 5, 30, 80},     {clBlack, 10, 10, 60, 40},
    {0xFF0000, 60, 40, 100, 20},  {clBlack, 25, 30, 40, 30},    {clWhite, 100, 20, 120, 90},
    {clBlack, 30, 5, 30, 80},     {0xFF0000, 5, 60, 130, 61},   {0xFF0000, 5, 62, 130, 63},
    {clBlack, 70, 50, 70, 70},    {clWhite, 20, -40, 100, 40}, {clBlack, 0, 120, 30, 120},
    {0xFF0000, 100, 150, 139, 189}, {clBlack, 135, 150, 135, 189}, {clWhite, 20, 140, 90, 140},
    {clBlack, 60, 100, 60, 160},  {0xFF0000, 60, 160, 90, 130}, {clWhite, 90, 130, 60, 160},
};
// The largest coordinates in kTangle are 139 and 189. The right copy is shifted by 150, so it ends
// at x = 289, still inside the 300 pixel form.
constexpr int kTangleWidth = 140;
constexpr int kTangleHeight = 190;

TEST_F(CanvasTest, LinesGatheredInAMessageSetThePixelsOfDrawingThemOneByOne) {
  // The left copy in one message, gathered; the right copy line by line, each sent at once.
  Application.OnMessage = [this](TMsg& msg, bool&) {
    if (msg.message != WM_NULL) return;
    for (const PenSegment& s : kTangle) Line(s.colour, s.x1, s.y1, s.x2, s.y2);
  };
  Application.PostMessage(form_.get(), WM_NULL, 0, 0);
  Settle();
  Application.OnMessage = nullptr;
  for (const PenSegment& s : kTangle) {
    Line(s.colour, s.x1 + kTangleWidth + 10, s.y1, s.x2 + kTangleWidth + 10, s.y2);
  }
  Settle();
  ScreenShot shot;
  ASSERT_TRUE(shot.Valid());
  int lit = 0, differ = 0;
  for (int y = 0; y < kTangleHeight; ++y) {
    for (int x = 0; x < kTangleWidth; ++x) {
      Rgb gathered = shot.At(kLeft + x, kTop + y);
      lit += !(gathered == kBlackRgb);
      differ += !(gathered == shot.At(kLeft + x + kTangleWidth + 10, kTop + y));
    }
  }
  // Two empty areas would match as well, so enough pixels must be lit for the comparison to mean
  // something.
  EXPECT_GT(lit, 300);
  EXPECT_EQ(differ, 0);
}

TEST_F(CanvasTest, LinesOfAFormHiddenBeforeTheMessageEndsAreNotDrawn) {
  Application.OnMessage = [this](TMsg& msg, bool&) {
    if (msg.message != WM_NULL) return;
    Line(clWhite, 10, 10, 100, 10);
    // Hiding drops the line gathered so far, and showing the form again within the same message
    // does not bring it back.
    form_->Hide();
    form_->Show();
  };
  Application.PostMessage(form_.get(), WM_NULL, 0, 0);
  Settle();
  Application.OnMessage = nullptr;
  Line(clWhite, 10, 30, 100, 30);
  Settle();
  ScreenShot shot;
  // Rows 0 to 19 hold only the lost line at y = 10; the later line at y = 30 is counted on its
  // own, x 10 to 100 making 91.
  EXPECT_EQ(shot.CountOther(kLeft, kTop, kWidth, 20, kBlackRgb), 0);
  EXPECT_EQ(shot.CountOther(kLeft, kTop + 30, kWidth, 1, kBlackRgb), 91) << "still draws";
}

TEST_F(CanvasTest, AnExposeRefillsTheBackgroundOnlyWhereExposed) {
  Line(clWhite, 10, 20, 280, 20);
  Settle();
  TForm cover(nullptr);
  cover.SetCaption("Probe Cover");
  cover.SetBorderStyle(bsNone);
  cover.SetBounds(kLeft + 100, kTop, 50, 50);
  cover.Show();
  Settle();
  cover.Hide();
  ASSERT_TRUE(xt::PumpUntil([] { return xt::WindowNamed("Probe Cover", true).empty(); }));
  // The cover being gone does not mean the form has handled its expose yet, so events are pumped a
  // little longer.
  xt::PumpFor(0.1);
  ScreenShot shot;
  EXPECT_EQ(shot.CountOther(kLeft + 100, kTop, 50, 50, kBlackRgb), 0) << "exposed: background";
  // The cover took x 100 to 149. Of the line from 10 to 280, 90 pixels remain on its left (10 to
  // 99) and 131 on its right (150 to 280).
  EXPECT_EQ(shot.CountOther(kLeft, kTop + 20, 100, 1, kBlackRgb), 90) << "left of it: kept";
  EXPECT_EQ(shot.CountOther(kLeft + 150, kTop + 20, 150, 1, kBlackRgb), 131) << "right: kept";
}

TEST_F(CanvasTest, AHiddenFormDrawsNothing) {
  form_->Hide();
  Line(clWhite, 10, 10, 100, 10);
  Settle();
  // This reads the bare screen where the form stood, so it needs a black background there.
  EXPECT_EQ(ScreenShot().CountOther(kLeft, kTop, kWidth, kHeight, kBlackRgb), 0);
}

}  // namespace
