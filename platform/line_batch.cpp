// The batching index: which requests a new line may join without changing a pixel.
#include "platform/line_batch.h"

#include <algorithm>

namespace {

// Room for a whole tick of the largest flock, so that no tick allocates.
constexpr std::size_t kExpectedLines = 512;
constexpr std::size_t kExpectedRequests = 128;
// Moves a coordinate into 0..65535, so that cells number up from the left and top.
constexpr int kCoordinateBias = 32768;

int CellOf(int coordinate, int shift) { return (coordinate + kCoordinateBias) >> shift; }

}  // namespace

LineBatch::LineBatch() {
  lines_.reserve(kExpectedLines);
  links_.reserve(kExpectedLines * 4);
  sorted_.reserve(kExpectedLines);
  requests_.reserve(kExpectedRequests);
  starts_.reserve(kExpectedRequests);
  newest_.reserve(kExpectedRequests);
}

void LineBatch::Add(std::uint32_t pen, BatchLine line) {
  Box box{std::min(line.x1, line.x2), std::min(line.y1, line.y2), std::max(line.x1, line.x2),
          std::max(line.y1, line.y2)};
  int request = NewestRequestOf(pen);
  if (request < 0 || TouchedAfter(box, pen, request)) {
    request = static_cast<int>(requests_.size());
    requests_.push_back({pen, 0});
    auto newest = std::find_if(newest_.begin(), newest_.end(),
                               [pen](const Newest& n) { return n.pen == pen; });
    if (newest == newest_.end()) {
      newest_.push_back({pen, request});
    } else {
      newest->request = request;
    }
  }
  ++requests_[static_cast<std::size_t>(request)].count;
  lines_.push_back({line, box, request});
  Index(static_cast<int>(lines_.size()) - 1);
}

void LineBatch::Clear() {
  lines_.clear();
  requests_.clear();
  newest_.clear();
  links_.clear();
  wide_.clear();
  if (++stamp_ == 0) {
    // Once in four thousand million batches: no bucket may look current by chance.
    buckets_.fill(Bucket{});
    stamp_ = 1;
  }
}

int LineBatch::NewestRequestOf(std::uint32_t pen) const {
  for (const Newest& n : newest_) {
    if (n.pen == pen) return n.request;
  }
  return -1;
}

bool LineBatch::Touches(int entry, const Box& box, std::uint32_t pen, int request) const {
  const Entry& other = lines_[static_cast<std::size_t>(entry)];
  if (other.request <= request || requests_[static_cast<std::size_t>(other.request)].pen == pen)
    return false;
  return other.box.left <= box.right && box.left <= other.box.right &&
         other.box.top <= box.bottom && box.top <= other.box.bottom;
}

// Whether a line of another pen in a request after `request` touches the box.
bool LineBatch::TouchedAfter(const Box& box, std::uint32_t pen, int request) const {
  int left = CellOf(box.left, kCellShift), right = CellOf(box.right, kCellShift);
  int top = CellOf(box.top, kCellShift), bottom = CellOf(box.bottom, kCellShift);
  if ((right - left + 1) * (bottom - top + 1) > kMostCells) {
    for (int entry = 0; entry < static_cast<int>(lines_.size()); ++entry) {
      if (Touches(entry, box, pen, request)) return true;
    }
    return false;
  }
  for (int entry : wide_) {
    if (Touches(entry, box, pen, request)) return true;
  }
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const Bucket& bucket = buckets_[(y % kGridSide) * kGridSide + x % kGridSide];
      if (bucket.stamp != stamp_) continue;
      for (int link = bucket.head; link >= 0; link = links_[static_cast<std::size_t>(link)].next) {
        if (Touches(links_[static_cast<std::size_t>(link)].entry, box, pen, request)) return true;
      }
    }
  }
  return false;
}

// Cells far apart share a bucket once the grid wraps: the box test tells them apart.
void LineBatch::Index(int entry) {
  const Box& box = lines_[static_cast<std::size_t>(entry)].box;
  int left = CellOf(box.left, kCellShift), right = CellOf(box.right, kCellShift);
  int top = CellOf(box.top, kCellShift), bottom = CellOf(box.bottom, kCellShift);
  if ((right - left + 1) * (bottom - top + 1) > kMostCells) {
    wide_.push_back(entry);
    return;
  }
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      Bucket& bucket = buckets_[(y % kGridSide) * kGridSide + x % kGridSide];
      if (bucket.stamp != stamp_) bucket = {stamp_, -1};
      links_.push_back({entry, bucket.head});
      bucket.head = static_cast<int>(links_.size()) - 1;
    }
  }
}

// Lines grouped by request, in arrival order within each.
void LineBatch::Sort() {
  starts_.assign(requests_.size(), 0);
  std::size_t start = 0;
  for (std::size_t r = 0; r < requests_.size(); ++r) {
    starts_[r] = start;
    start += requests_[r].count;
  }
  sorted_.resize(lines_.size());
  for (const Entry& entry : lines_) {
    sorted_[starts_[static_cast<std::size_t>(entry.request)]++] = entry.line;
  }
}
