// Damage boxes: whatever is added stays covered, few boxes come out, and far boxes stay apart.
#include "platform/wayland/damage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Adds boxes to a RectList and checks the outcome through two measures: whether a pixel lies in
// some box, and the summed area of the boxes. Coverage shows that merging loses nothing, while the
// area and the number of boxes show that it does not take in more than it needs. Boxes are
// half-open, so the right and bottom edges are outside.
bool Covered(const RectList& list, int x, int y) {
  for (const Rect& box : list) {
    if (x >= box.x && x < box.Right() && y >= box.y && y < box.Bottom()) return true;
  }
  return false;
}

// Pixels shared by two boxes count twice, so the sum equals the covered area only when the boxes
// are disjoint.
std::int64_t Area(const RectList& list) {
  std::int64_t area = 0;
  for (const Rect& box : list) area += std::int64_t{box.w} * box.h;
  return area;
}

TEST(RectList, EveryPixelAddedStaysCoveredByAtMostCapacityBoxes) {
  // The fixed seed repeats the same sequence of boxes on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> place(0, 1900), size(1, 30);
  RectList list;
  std::vector<Rect> added;
  for (int i = 0; i < 300; ++i) {
    Rect box{place(random), place(random) / 2, size(random), size(random)};
    list.Add(box);
    added.push_back(box);
    ASSERT_LE(list.Size(), RectList::kCapacity);
  }
  // Checked after the last Add, since a later merge could still lose pixels of an earlier box.
  for (const Rect& box : added) {
    for (int y = box.y; y < box.Bottom(); ++y) {
      for (int x = box.x; x < box.Right(); ++x) ASSERT_TRUE(Covered(list, x, y)) << x << "," << y;
    }
  }
}

struct MergeCase {
  const char* name;
  Rect first, second;
  std::size_t boxes;
};

// The first box ends at x = 10, so a second one starting at 10 + kMergeGap is exactly the gap away
// and merges; one pixel further it stays apart.
const MergeCase kMergeCases[] = {
    {"overlapping", {0, 0, 10, 10}, {5, 5, 10, 10}, 1},
    {"within the gap", {0, 0, 10, 10}, {10 + RectList::kMergeGap, 0, 5, 5}, 1},
    {"beyond the gap", {0, 0, 10, 10}, {11 + RectList::kMergeGap, 0, 5, 5}, 2},
    {"far on one axis only", {0, 0, 10, 10}, {0, 100, 10, 10}, 2},
    {"empty", {0, 0, 10, 10}, {3, 3, 0, 5}, 1},
};

TEST(RectList, OnlyNearBoxesMerge) {
  for (const MergeCase& c : kMergeCases) {
    RectList list;
    list.Add(c.first);
    list.Add(c.second);
    EXPECT_EQ(list.Size(), c.boxes) << c.name;
  }
}

// A box that joins one and so comes near another takes that one in too.
TEST(RectList, AMergeThatBridgesTwoBoxesLeavesOne) {
  RectList list;
  list.Add({0, 0, 10, 10});
  list.Add({100, 0, 10, 10});
  list.Add({200, 0, 10, 10});
  // This box spans 15 to 95 and is 5 pixels from both neighbours. The three become one box from 0
  // to 110, still 90 pixels short of the box at 200.
  list.Add({15, 0, 80, 10});
  ASSERT_EQ(list.Size(), 2u);
  EXPECT_TRUE(Covered(list, 0, 0) && Covered(list, 109, 9) && Covered(list, 209, 9));
  EXPECT_EQ(Area(list), 110 * 10 + 10 * 10);
}

// With every place taken, a new box joins the one it grows least: clusters stay apart.
TEST(RectList, AFullListGrowsTheNearestBox) {
  RectList list;
  for (std::size_t i = 0; i < RectList::kCapacity; ++i) list.Add({static_cast<int>(i) * 300, 0, 10, 10});
  // The nearest box is the fourth, at 900 to 910. Joined with 905 to 915 and y 40 to 50 it becomes
  // 15 wide and 50 high; the others keep their area of 100.
  list.Add({905, 40, 10, 10});
  EXPECT_EQ(list.Size(), RectList::kCapacity);
  EXPECT_EQ(Area(list), (RectList::kCapacity - 1) * 100 + 15 * 50);
}

TEST(RectList, ClearEmptiesIt) {
  RectList list;
  list.Add({1, 1, 1, 1});
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_FALSE(Covered(list, 1, 1));
}

}  // namespace
