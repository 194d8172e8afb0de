// The layouts at a DPI: the one rounding, runs that meet, the picture set a DPI shows and the
// smooth scaling between sets.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/layout/scale.h"

namespace {

TEST(ScalePixels, RoundsToTheNearestPixelHalvesUp) {
  const struct {
    int pixels, dpi, scaled;
  } cases[] = {{350, 96, 350}, {350, 192, 700}, {187, 192, 374}, {187, 144, 281},
               {13, 144, 20},  {11, 144, 17},   {1, 144, 2},     {1, 120, 1},
               {15, 120, 19},  {2, 120, 3},     {0, 288, 0},     {-1, 144, -1},
               {-3, 144, -4},  {105, 72, 79},   {100, 191, 199}, {1000000, 960, 10000000}};
  for (const auto& c : cases) {
    EXPECT_EQ(ScalePixels(c.pixels, c.dpi), c.scaled) << c.pixels << " at " << c.dpi;
  }
}

// The dialog's buttons stand 6 pixels apart in a column, the spin edits' labels sit on them:
// whatever the DPI, a run's end is where the next begins when they met, and no run gets
// longer or shorter than its own length scaled by more than the rounding of its two ends.
TEST(ScaleSpan, RunsThatMeetInTheLayoutStillMeet) {
  for (int dpi : {72, 96, 110, 120, 144, 168, 192, 240, 288}) {
    for (int start = -5; start < 60; ++start) {
      for (int length = 0; length < 40; ++length) {
        TSpan first = ScaleSpan(start, length, dpi);
        TSpan next = ScaleSpan(start + length, 7, dpi);
        ASSERT_EQ(first.start + first.length, next.start)
            << start << "+" << length << " at " << dpi;
        ASSERT_LE(std::abs(first.length - ScalePixels(length, dpi)), 1);
      }
    }
  }
  TSpan ok = ScaleSpan(236, 100, 192);
  EXPECT_EQ(ok.start, 472);
  EXPECT_EQ(ok.length, 200);
}

TEST(PictureSets, TheDoubleSizeSetIsNamedBesideThePicture) {
  EXPECT_EQ(DoubleSizeName("emblem.png"), "emblem@2x.png");
  EXPECT_EQ(DoubleSizeName("a.b.png"), "a.b@2x.png");
  EXPECT_EQ(DoubleSizeName("plain"), "plain@2x");
}

TEST(PictureSets, ADpiShowsTheNearestSetNotSmallerThanItNeeds) {
  const struct {
    int dpi;
    bool has_double;
    int set;
  } cases[] = {{72, true, 1},  {96, true, 1},  {97, true, 2},   {144, true, 2},
               {192, true, 2}, {288, true, 2}, {144, false, 1}, {192, false, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(PictureSetFor(c.dpi, c.has_double), c.set) << c.dpi << " " << c.has_double;
  }
}

// A strip of glyphs keeps its images equal: each image's width is scaled, not the strip's.
TEST(PictureSets, ImagesSideBySideAreSizedOneByOne) {
  const struct {
    int dpi, images, width, height, scaled_width, scaled_height;
  } cases[] = {{144, 1, 108, 105, 162, 158}, {144, 2, 36, 18, 54, 27}, {120, 2, 36, 18, 46, 23},
               {120, 1, 36, 18, 45, 23},     {192, 2, 36, 18, 72, 36}, {120, 2, 35, 18, 44, 23}};
  for (const auto& c : cases) {
    int width = 0, height = 0;
    PictureSizeAt(c.dpi, c.images, c.width, c.height, width, height);
    EXPECT_EQ(width, c.scaled_width) << c.width << "/" << c.images << " at " << c.dpi;
    EXPECT_EQ(height, c.scaled_height) << c.height << " at " << c.dpi;
  }
}

// ---- smooth scaling ----

TPixels Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
               std::uint8_t a) {
  TPixels pixels{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) {
    pixels.rgba[i] = r;
    pixels.rgba[i + 1] = g;
    pixels.rgba[i + 2] = b;
    pixels.rgba[i + 3] = a;
  }
  return pixels;
}

const std::uint8_t* PixelOf(const TPixels& pixels, int x, int y) {
  return &pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4];
}

TEST(ScalePicture, ASizeItHasAlreadyKeepsEveryPixel) {
  TPixels picture = Filled(6, 4, 0, 0, 0, 0);
  for (std::size_t i = 0; i < picture.rgba.size(); ++i)
    picture.rgba[i] = static_cast<std::uint8_t>(i * 7);
  for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
  TPixels same = ScalePicture(picture, 2, 6, 4);
  EXPECT_EQ(same.rgba, picture.rgba);
}

TEST(ScalePicture, AnEvenColourStaysEvenAndTransparencyStaysClear) {
  for (auto [width, height] : {std::pair{27, 27}, std::pair{54, 40}, std::pair{7, 3}}) {
    TPixels green = ScalePicture(Filled(36, 36, 0, 150, 0, 255), 1, width, height);
    ASSERT_EQ(green.width, width);
    ASSERT_EQ(green.height, height);
    EXPECT_EQ(green.rgba, Filled(width, height, 0, 150, 0, 255).rgba) << width << "x" << height;
    TPixels clear = ScalePicture(Filled(36, 36, 0, 0, 0, 0), 1, width, height);
    EXPECT_EQ(clear.rgba, Filled(width, height, 0, 0, 0, 0).rgba);
  }
}

// A glyph and its disabled look side by side: neither bleeds into the other at the seam.
TEST(ScalePicture, ImagesSideBySideAreScaledEachOnItsOwn) {
  TPixels strip = Filled(36, 18, 0, 0, 0, 0);
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 18; ++x) {
      std::uint8_t* p = &strip.rgba[(static_cast<std::size_t>(y) * 36 + x) * 4];
      p[0] = 200;
      p[3] = 255;
    }
  }
  TPixels scaled = ScalePicture(strip, 2, 54, 27);
  for (int y = 0; y < 27; ++y) {
    EXPECT_EQ(PixelOf(scaled, 26, y)[3], 255) << "the first image's last column, row " << y;
    EXPECT_EQ(PixelOf(scaled, 27, y)[3], 0) << "the second image's first column, row " << y;
  }
  TPixels joined = ScalePicture(strip, 1, 54, 27);
  EXPECT_NE(PixelOf(joined, 27, 10)[3], 0) << "as one picture the seam blends";
}

// Reduced from the 2x set to 1.5x, a one-pixel line of the 2x drawing is spread over its
// neighbours, not dropped: every pixel of the source counts.
TEST(ScalePicture, ReducingKeepsWhatEachPixelAddsUp) {
  TPixels lines = Filled(40, 40, 0, 0, 0, 255);
  for (int y = 0; y < 40; ++y) {
    std::uint8_t* p = &lines.rgba[(static_cast<std::size_t>(y) * 40 + 13) * 4];
    p[0] = p[1] = p[2] = 255;
  }
  TPixels scaled = ScalePicture(lines, 1, 30, 30);
  int total = 0, lit = 0;
  for (int x = 0; x < 30; ++x) {
    total += PixelOf(scaled, x, 15)[0];
    lit += PixelOf(scaled, x, 15)[0] > 0;
  }
  EXPECT_NEAR(total, 255 * 30 / 40, 255 * 30 / 40 / 10) << "the line's light, within a tenth";
  EXPECT_EQ(lit, 2) << "spread over the two pixels it falls between";
}

TEST(ScalePicture, EnlargingBlendsBetweenNeighbours) {
  TPixels two = Filled(2, 1, 0, 0, 0, 255);
  two.rgba[4] = 240;
  TPixels wide = ScalePicture(two, 1, 4, 1);
  EXPECT_EQ(PixelOf(wide, 0, 0)[0], 0);
  EXPECT_EQ(PixelOf(wide, 1, 0)[0], 60);
  EXPECT_EQ(PixelOf(wide, 2, 0)[0], 180);
  EXPECT_EQ(PixelOf(wide, 3, 0)[0], 240);
}

}  // namespace
