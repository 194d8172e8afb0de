// The software canvas sets the pixels Xvfb sets for XDrawLine with a default GC.
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tools/raster.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Holds coordinates without colour, so a test that cares which pen drew a pixel must ask At
// itself. Comparing whole sets catches stray pixels as well as lacking ones, and it relies on a
// new canvas reading as black throughout.
Pixels Lit(const tools::RasterCanvas& canvas) {
  Pixels lit;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      if (canvas.At(x, y) != engine::kBlack) lit.insert({x, y});
    }
  }
  return lit;
}

struct LineCase {
  int x1, y1, x2, y2;
  // Being a set, it ignores the order of drawing: the upward line from 10,12 to 10,10 lists its
  // pixels from the top.
  Pixels pixels;
};

// Captured from Xvfb: one line per octant, each with two midway ties, which go to the
// pixel farther from the start; then a slope without ties and the degenerate lines.
TEST(RasterCanvas, DrawsTheXServersPixelsInEveryOctant) {
  // In the first case the line is at y 10.5 when x is 11, a tie that goes to 11, away from the
  // start at 10. The second case mirrors it: 9.5 goes to 9.
  const LineCase cases[] = {
      {10, 10, 14, 12, {{10, 10}, {11, 11}, {12, 11}, {13, 12}, {14, 12}}},
      {10, 10, 14, 8, {{10, 10}, {11, 9}, {12, 9}, {13, 8}, {14, 8}}},
      {10, 10, 6, 12, {{10, 10}, {9, 11}, {8, 11}, {7, 12}, {6, 12}}},
      {10, 10, 6, 8, {{10, 10}, {9, 9}, {8, 9}, {7, 8}, {6, 8}}},
      {10, 10, 12, 14, {{10, 10}, {11, 11}, {11, 12}, {12, 13}, {12, 14}}},
      {10, 10, 12, 6, {{10, 10}, {11, 9}, {11, 8}, {12, 7}, {12, 6}}},
      {10, 10, 8, 14, {{10, 10}, {9, 11}, {9, 12}, {8, 13}, {8, 14}}},
      {10, 10, 8, 6, {{10, 10}, {9, 9}, {9, 8}, {8, 7}, {8, 6}}},
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {10, 10, 13, 13, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
      {10, 10, 13, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
      {10, 12, 10, 10, {{10, 10}, {10, 11}, {10, 12}}},
      {10, 10, 10, 10, {{10, 10}}},
  };
  for (const LineCase& c : cases) {
    // A new canvas for each case, or the pixels of earlier lines would count as lit.
    tools::RasterCanvas canvas(20, 20);
    canvas.SetPenColor(engine::kWhite);
    canvas.MoveTo(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1));
    canvas.LineTo(static_cast<std::int16_t>(c.x2), static_cast<std::int16_t>(c.y2));
    EXPECT_EQ(Lit(canvas), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

// A line that leaves the image keeps the pixels it has on an unbounded surface: compare
// with the same line shifted fully onto a larger image.
TEST(RasterCanvas, ClippingKeepsTheUnclippedPixels) {
  // The first line ends inside the small canvas, the next two cross it with both ends outside, and
  // the last stays at negative x, so it must light nothing.
  const int lines[][4] = {{-10, -5, 10, 5}, {15, -7, -3, 30}, {-20, 19, 25, -2}, {-9, 3, -1, 60}};
  // Shifted coordinates run from 44 (-20 + 64) to 124 (60 + 64), all within the 200 x 200 canvas.
  constexpr int kShift = 64;
  for (const auto& l : lines) {
    tools::RasterCanvas small(20, 20);
    tools::RasterCanvas large(200, 200);
    for (tools::RasterCanvas* canvas : {&small, &large}) canvas->SetPenColor(engine::kWhite);
    small.MoveTo(static_cast<std::int16_t>(l[0]), static_cast<std::int16_t>(l[1]));
    small.LineTo(static_cast<std::int16_t>(l[2]), static_cast<std::int16_t>(l[3]));
    large.MoveTo(static_cast<std::int16_t>(l[0] + kShift), static_cast<std::int16_t>(l[1] + kShift));
    large.LineTo(static_cast<std::int16_t>(l[2] + kShift), static_cast<std::int16_t>(l[3] + kShift));
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        ASSERT_EQ(small.At(x, y), large.At(x + kShift, y + kShift)) << x << "," << y;
      }
    }
  }
}

TEST(RasterCanvas, LinesAcrossThe16BitRangeStayOnTheirPixels) {
  tools::RasterCanvas canvas(16, 16);
  canvas.SetPenColor(engine::kWhite);
  // Each delta is 65535, too large for a signed 16-bit value, and the product of the two is too
  // large for a signed 32-bit one.
  canvas.MoveTo(-32768, -32768);
  canvas.LineTo(32767, 32767);
  canvas.MoveTo(-30000, 3);
  canvas.LineTo(30000, 3);
  Pixels want;
  for (int i = 0; i < 16; ++i) want.insert({i, i});
  // The lines share 3,3, which the set keeps once.
  for (int x = 0; x < 16; ++x) want.insert({x, 3});
  EXPECT_EQ(Lit(canvas), want);
}

TEST(RasterCanvas, LineToContinuesFromTheLastPointInThePenColour) {
  tools::RasterCanvas canvas(8, 8);
  canvas.SetPenColor(0x0000FFu);
  canvas.MoveTo(1, 1);
  canvas.LineTo(3, 1);
  canvas.SetPenColor(0x00FF00u);
  // Without a MoveTo, this starts at 3,1, where the last line ended, and paints that pixel again
  // in the new colour.
  canvas.LineTo(3, 3);
  EXPECT_EQ(Lit(canvas), (Pixels{{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}}));
  EXPECT_EQ(canvas.At(2, 1), 0x0000FFu);
  EXPECT_EQ(canvas.At(3, 1), 0x00FF00u);
  EXPECT_EQ(canvas.At(3, 3), 0x00FF00u);
}

TEST(RasterCanvas, RedrawingALineInBlackRemovesExactlyItsPixels) {
  tools::RasterCanvas canvas(30, 30);
  canvas.SetPenColor(engine::kWhite);
  canvas.MoveTo(2, 20);
  canvas.LineTo(25, 3);
  canvas.MoveTo(5, 5);
  canvas.LineTo(27, 11);
  const Pixels before = Lit(canvas);
  canvas.SetPenColor(engine::kBlack);
  canvas.MoveTo(2, 20);
  canvas.LineTo(25, 3);
  // Holds the first line alone, as a mask of what the black redraw must clear.
  tools::RasterCanvas other(30, 30);
  other.SetPenColor(engine::kWhite);
  other.MoveTo(2, 20);
  other.LineTo(25, 3);
  Pixels remaining;
  for (const auto& p : before) {
    if (other.At(p.first, p.second) == engine::kBlack) remaining.insert(p);
  }
  EXPECT_EQ(Lit(canvas), remaining);
  // Without this, a canvas that drew nothing would pass, as two empty sets are equal.
  EXPECT_FALSE(remaining.empty());
}

}  // namespace
