// The batching index: crafted overlaps keep their order, the rest merge, and random tangles of
// lines leave every pixel as drawing them one by one does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/line_batch.h"

namespace {

// Pens are printed in hexadecimal without leading zeros, so black appears as "0" in the expected
// strings.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlue = 0xFF0000;

struct PenLine {
  std::uint32_t pen;
  BatchLine line;
};

// Each request as "pen:count", in order, e.g. "0:2 ffffff:1".
std::string Requests(const std::vector<PenLine>& lines) {
  // A new batch for each call, so no case sees the lines of another.
  LineBatch batch;
  for (const PenLine& l : lines) batch.Add(l.pen, l.line);
  std::string out;
  batch.Drain([&](std::uint32_t pen, const BatchLine*, std::size_t count) {
    // Enough for the longest piece: a space, 8 hex digits, a colon, 20 digits of count and the
    // final NUL make 31.
    char text[32];
    std::snprintf(text, sizeof text, "%s%x:%zu", out.empty() ? "" : " ", pen, count);
    out += text;
  });
  return out;
}

struct OrderCase {
  const char* what;  // printed when the case fails
  std::vector<PenLine> lines;
  const char* requests;
};

// Found by the test framework through the argument's type; a failing case is then named by its
// sentence.
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.what; }

class LineBatchOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(LineBatchOrder, GroupsLinesOnlyWherePixelsCannotChange) {
  EXPECT_EQ(Requests(GetParam().lines), GetParam().requests) << GetParam().what;
}

// Most cases begin with a line far away that gives a pen an earlier request, so that a later line
// has something to join. In the third case the last black line crosses the blue one: joining the
// first request would draw it before the blue, so it opens a third. Boxes include their edges:
// ending at 10 and starting at 10 touch, 10 and 11 do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBatchOrder,
    testing::Values(
        OrderCase{"a run of one colour is one request",
                  {{kWhite, {0, 0, 10, 0}}, {kWhite, {0, 0, 10, 0}}, {kWhite, {5, 5, 6, 9}}},
                  "ffffff:3"},
        OrderCase{"erase and draw far from each other: one request per pen",
                  {{kBlack, {0, 0, 10, 0}},
                   {kBlue, {100, 0, 110, 0}},
                   {kBlack, {200, 0, 210, 0}},
                   {kBlue, {300, 0, 310, 0}}},
                  "0:2 ff0000:2"},
        OrderCase{"a later black erase crossing an earlier coloured line stays after it",
                  {{kBlack, {100, 100, 110, 100}},
                   {kBlue, {0, 0, 10, 0}},
                   {kBlack, {5, -5, 5, 5}}},
                  "0:1 ff0000:1 0:1"},
        OrderCase{"lines sharing an end point touch",
                  {{kBlack, {500, 500, 510, 500}},
                   {kWhite, {0, 0, 10, 10}},
                   {kBlack, {10, 10, 20, 20}}},
                  "0:1 ffffff:1 0:1"},
        OrderCase{"boxes one pixel apart do not touch",
                  {{kBlack, {500, 500, 510, 500}},
                   {kWhite, {0, 0, 10, 10}},
                   {kBlack, {11, 11, 20, 20}}},
                  "0:2 ffffff:1"},
        OrderCase{"crossing boxes whose lines miss each other still keep their order",
                  {{kBlack, {500, 500, 510, 500}},
                   {kWhite, {0, 0, 10, 10}},
                   {kBlack, {10, 0, 9, 1}}},
                  "0:1 ffffff:1 0:1"},
        OrderCase{"a line joins the newest request of its pen, past untouched ones",
                  {{kBlue, {0, 0, 5, 0}},
                   {kBlack, {0, 0, 5, 0}},
                   {kBlue, {0, 0, 5, 0}},
                   {kWhite, {200, 200, 205, 200}},
                   {kBlue, {100, 100, 105, 100}}},
                  "ff0000:1 0:1 ff0000:2 ffffff:1"},
        OrderCase{"a line clipped far beyond the window is still ordered against what it crosses",
                  {{kBlack, {-20000, 300, 30000, 300}},
                   {kWhite, {-30000, -30000, 30000, 30000}},
                   {kBlack, {29000, 29000, 29001, 29001}},
                   {kBlack, {-30000, 0, -29990, 0}}},
                  "0:1 ffffff:1 0:2"},
        OrderCase{"lines far apart on both axes do not touch",
                  {{kBlack, {0, 0, 10, 0}},
                   {kWhite, {2048, 0, 2058, 0}},
                   {kBlack, {4096, 2048, 4106, 2048}}},
                  "0:2 ffffff:1"},
        OrderCase{"a wide line drawn later than a small one is ordered against it",
                  {{kBlack, {0, 0, 10, 0}},
                   {kWhite, {5, -1, 5, 1}},
                   {kBlack, {-10000, 0, 10000, 0}}},
                  "0:1 ffffff:1 0:1"}),
    [](const testing::TestParamInfo<OrderCase>& info) { return "Case" + std::to_string(info.index); });

// Pixels of a small field, set along each line from its first end to its last; any drawing
// that keeps a line inside its box shows what the batching may and may not reorder.
class Field {
 public:
  static constexpr int kSide = 48;

  // Takes one step per pixel along the longer axis and rounds the other. From (0,0) to (4,2) there
  // are 4 steps and y runs 0, 1, 1, 2, 2. Whatever the direction, the points stay inside the
  // line's box, which is all the comparison relies on.
  void Draw(std::uint32_t pen, const BatchLine& l) {
    int steps = std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1));
    for (int i = 0; i <= steps; ++i) {
      // A line whose ends coincide has no steps; it sets its one point and must not divide by
      // zero.
      int x = steps ? l.x1 + ((l.x2 - l.x1) * i * 2 + steps) / (2 * steps) : l.x1;
      int y = steps ? l.y1 + ((l.y2 - l.y1) * i * 2 + steps) / (2 * steps) : l.y1;
      // Lines may start or run outside the field; those pixels are dropped, as the array has no
      // place for them.
      if (x >= 0 && x < kSide && y >= 0 && y < kSide) pixels_[y * kSide + x] = pen;
    }
  }
  bool operator==(const Field& other) const { return pixels_ == other.pixels_; }

 private:
  // The background 7 is none of the pens in use, so a black line that was never drawn shows up
  // too.
  std::vector<std::uint32_t> pixels_ = std::vector<std::uint32_t>(kSide * kSide, 7);
};

struct TangleCase {
  int rounds;
  int lines;  // per batch; more than the batch looks back over in the last case
  int reach;  // how long a line may be on each axis
};

class LineBatchPixels : public testing::TestWithParam<TangleCase> {};

TEST_P(LineBatchPixels, RandomTanglesDrawTheSamePixelsAsOneByOne) {
  // A fixed seed, so a failing round comes back on the next run.
  std::mt19937 random(12345);
  // Reaches 8 pixels past each edge, so lines that are partly or wholly outside take part.
  std::uniform_int_distribution<int> coordinate(-8, Field::kSide + 8);
  std::uniform_int_distribution<int> reach(-GetParam().reach, GetParam().reach);
  std::uniform_int_distribution<int> pen(0, 2);
  const std::uint32_t pens[] = {kBlack, kWhite, kBlue};
  LineBatch batch;  // one batch throughout: emptied batches must forget everything
  std::size_t requests = 0, lines = 0;
  for (int round = 0; round < GetParam().rounds; ++round) {
    // The fields start blank in each round while the batch is kept, so a line left over from an
    // earlier round would show.
    Field one_by_one, batched;
    for (int i = 0; i < GetParam().lines; ++i) {
      int x = coordinate(random), y = coordinate(random);
      BatchLine line{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                     static_cast<std::int16_t>(x + reach(random)),
                     static_cast<std::int16_t>(y + reach(random))};
      std::uint32_t colour = pens[pen(random)];
      // Draws in order of arrival, the reference; the batch gets the same line but may hand it out
      // later or earlier relative to other pens.
      one_by_one.Draw(colour, line);
      batch.Add(colour, line);
    }
    // The counts have to be taken before Drain, which empties the batch.
    requests += batch.Requests();
    lines += batch.Lines();
    batch.Drain([&](std::uint32_t colour, const BatchLine* drawn, std::size_t count) {
      for (std::size_t i = 0; i < count; ++i) batched.Draw(colour, drawn[i]);
    });
    ASSERT_TRUE(batched == one_by_one) << "round " << round;
    ASSERT_TRUE(batch.Empty());
  }
  // A batch that gave each line its own request would pass the pixel check, so this makes sure
  // that grouping happens at all.
  EXPECT_LT(requests, lines) << "some lines were gathered";
}

// In all 24000, 20000 and 9000 lines. A short reach leaves more lines untouched and so more of
// them to gather.
INSTANTIATE_TEST_SUITE_P(Tangles, LineBatchPixels,
                         testing::Values(TangleCase{400, 60, 12}, TangleCase{100, 200, 3},
                                         TangleCase{3, 3000, 1}));

// Untouched lines of two pens taking turns: one request each, until a line would have to look
// back over more lines than the batch ever does; then it opens a request.
TEST(LineBatchLook, IsBoundedSoAHugeMessageStaysCheap) {
  LineBatch batch;
  for (std::int16_t i = 0; i < 200; ++i) {
    // Line i covers i*10 to i*10+5 and the next starts 5 further on, so no two boxes touch and
    // overlap never forces a new request.
    batch.Add(i % 2 ? kWhite : kBlack, {static_cast<std::int16_t>(i * 10), 0,
                                        static_cast<std::int16_t>(i * 10 + 5), 0});
  }
  EXPECT_EQ(batch.Requests(), 2u);
  // Goes on with the same batch. The last line ends at 1999*10+5 = 19995, still within 16 bits.
  for (std::int16_t i = 200; i < 2000; ++i) {
    batch.Add(i % 2 ? kWhite : kBlack, {static_cast<std::int16_t>(i * 10), 0,
                                        static_cast<std::int16_t>(i * 10 + 5), 0});
  }
  // Without overlaps, only the limit on looking back can have opened more than two. The upper
  // bound of 20 shows that this happens rarely, not line by line.
  EXPECT_GT(batch.Requests(), 2u);
  EXPECT_LT(batch.Requests(), 20u);
  std::size_t drawn = 0;
  batch.Drain([&](std::uint32_t, const BatchLine*, std::size_t count) { drawn += count; });
  // However the lines were split up, each must be handed out once.
  EXPECT_EQ(drawn, 2000u);
}

TEST(LineBatchDrain, KeepsEachRequestsLinesInOrderAndEmpties) {
  LineBatch batch;
  batch.Add(kBlack, {1, 1, 2, 2});
  batch.Add(kWhite, {100, 1, 102, 2});
  // The white line starts at x = 100, clear of this one, so it joins the first black request and
  // comes out ahead of the white line added before it.
  batch.Add(kBlack, {3, 3, 4, 4});
  std::vector<std::pair<std::uint32_t, std::vector<int>>> seen;
  batch.Drain([&](std::uint32_t pen, const BatchLine* lines, std::size_t count) {
    seen.push_back({pen, {}});
    // The first x alone identifies a line here: 1, 100 and 3 are all different.
    for (std::size_t i = 0; i < count; ++i) seen.back().second.push_back(lines[i].x1);
  });
  // Checked with ASSERT because the next lines index into the list.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::pair<std::uint32_t, std::vector<int>>{kBlack, {1, 3}}));
  EXPECT_EQ(seen[1], (std::pair<std::uint32_t, std::vector<int>>{kWhite, {100}}));
  EXPECT_TRUE(batch.Empty());
  int calls = 0;
  // Draining an emptied batch makes no call at all, not one with a count of zero.
  batch.Drain([&](std::uint32_t, const BatchLine*, std::size_t) { ++calls; });
  EXPECT_EQ(calls, 0);
}

}  // namespace
