// Boxes of changed pixels, merged so that a compositor gets few of them.
#include "platform/wayland/damage.h"

#include <algorithm>
#include <cstdint>

Rect Union(const Rect& a, const Rect& b) {
  // Without these two checks an empty box at 0,0 would stretch the result to the origin.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Bottom(), b.Bottom()) - y};
}

Rect Intersection(const Rect& a, const Rect& b) {
  int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  Rect meet{x, y, std::min(a.Right(), b.Right()) - x, std::min(a.Bottom(), b.Bottom()) - y};
  // Boxes that do not meet give a zero or negative size here; they are all returned as the same
  // zero box.
  return meet.Empty() ? Rect{} : meet;
}

bool Near(const Rect& a, const Rect& b, int gap) {
  // The limit is inclusive: with a gap of 8, a box ending at 10 is near one starting at 18, but
  // not one starting at 19.
  return a.x <= b.Right() + gap && b.x <= a.Right() + gap && a.y <= b.Bottom() + gap &&
         b.y <= a.Bottom() + gap;
}

namespace {

// Widened before multiplying, so large boxes do not overflow an int.
std::int64_t Area(const Rect& r) { return std::int64_t{r.w} * r.h; }

}  // namespace

void RectList::Add(const Rect& box) {
  if (box.Empty()) return;
  for (std::size_t i = 0; i < count_; ++i) {
    if (Near(boxes_[i], box, kMergeGap)) {
      boxes_[i] = Union(boxes_[i], box);
      Settle(i);
      return;
    }
  }
  if (count_ < kCapacity) {
    boxes_[count_++] = box;
    return;
  }
  std::size_t best = 0;
  std::int64_t least = -1;
  for (std::size_t i = 0; i < count_; ++i) {
    // Growth is never negative, which leaves -1 free to mean that no box has been measured yet.
    std::int64_t growth = Area(Union(boxes_[i], box)) - Area(boxes_[i]);
    if (least < 0 || growth < least) {
      least = growth;
      best = i;
    }
  }
  boxes_[best] = Union(boxes_[best], box);
  Settle(best);
}

void RectList::Settle(std::size_t index) {
  for (std::size_t i = 0; i < count_;) {
    if (i != index && Near(boxes_[i], boxes_[index], kMergeGap)) {
      boxes_[index] = Union(boxes_[index], boxes_[i]);
      // Example: with three boxes and index 2, removing box 0 moves box 2 into place 0, so index
      // must become 0.
      bool moves = index == count_ - 1;  // the last box takes the removed one's place
      Remove(i);
      if (moves) index = i;
      // The grown box may now reach boxes already passed, so the scan restarts; it ends because
      // each merge leaves one box fewer.
      i = 0;
    } else {
      ++i;
    }
  }
}

void RectList::Remove(std::size_t index) {
  boxes_[index] = boxes_[count_ - 1];
  --count_;
}
