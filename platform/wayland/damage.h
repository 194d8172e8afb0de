// Rectangles of a surface that changed: a few boxes covering the lines drawn (platform-internal).
#pragma once

#include <array>
#include <cstddef>

// A box of pixels: left, top, width and height; empty when either size is not positive.
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  bool Empty() const { return w <= 0 || h <= 0; }
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
};

// The smallest box holding both (an empty box holds nothing).
Rect Union(const Rect& a, const Rect& b);
// The part of `a` inside `b`; empty when they do not meet.
Rect Intersection(const Rect& a, const Rect& b);
// Whether the boxes come within `gap` pixels of each other on both axes.
bool Near(const Rect& a, const Rect& b, int gap);

// At most kCapacity boxes that together cover every box added since the last Clear. A box
// near one held (within kMergeGap) joins it; when all places are taken, the new box joins the
// one it grows least. A compositor repaints each box it is given, and one given many small
// boxes falls back to repainting their whole extent, so a tick's few hundred line boxes, which
// cluster round the wasps, become a few boxes a little larger than the lines' own.
class RectList {
 public:
  static constexpr std::size_t kCapacity = 6;
  static constexpr int kMergeGap = 8;

  void Add(const Rect& box);
  void Clear() { count_ = 0; }
  bool Empty() const { return count_ == 0; }
  std::size_t Size() const { return count_; }
  const Rect* begin() const { return boxes_.data(); }
  const Rect* end() const { return boxes_.data() + count_; }

 private:
  // Merges the box at `index` with every box it has come near, until none is near another.
  void Settle(std::size_t index);
  void Remove(std::size_t index);

  std::array<Rect, kCapacity> boxes_{};
  std::size_t count_ = 0;
};
