// The batching index: which request a new line may join without changing a pixel.
#include "platform/line_batch.h"

#include <algorithm>

namespace {

// Room for a whole tick of the largest flock, so that no tick allocates.
constexpr std::size_t kExpectedLines = 512;
constexpr std::size_t kExpectedRequests = 128;

}  // namespace

LineBatch::LineBatch() {
  lines_.reserve(kExpectedLines);
  sorted_.reserve(kExpectedLines);
  requests_.reserve(kExpectedRequests);
  starts_.reserve(kExpectedRequests);
  newest_.reserve(kExpectedRequests);
}

LineBatch::Box LineBatch::BoxOf(const BatchLine& line) {
  return {std::min(line.x1, line.x2), std::min(line.y1, line.y2), std::max(line.x1, line.x2),
          std::max(line.y1, line.y2)};
}

void LineBatch::Add(std::uint32_t pen, BatchLine line) {
  int request = NewestRequestOf(pen);
  if (request < 0 || TouchedAfter(BoxOf(line), request)) {
    request = static_cast<int>(requests_.size());
    requests_.push_back({pen, 0, lines_.size()});
    auto newest = std::find_if(newest_.begin(), newest_.end(),
                               [pen](const Newest& n) { return n.pen == pen; });
    if (newest == newest_.end()) {
      newest_.push_back({pen, request});
    } else {
      newest->request = request;
    }
  }
  ++requests_[static_cast<std::size_t>(request)].count;
  lines_.push_back({line, request});
}

void LineBatch::Clear() {
  lines_.clear();
  requests_.clear();
  newest_.clear();
}

int LineBatch::NewestRequestOf(std::uint32_t pen) const {
  for (const Newest& n : newest_) {
    if (n.pen == pen) return n.request;
  }
  return -1;
}

// Whether a line of a request after `request` touches the box (those requests are all of
// other pens, `request` being the newest of this one). Looking too far back counts as touching.
bool LineBatch::TouchedAfter(const Box& box, int request) const {
  auto next = static_cast<std::size_t>(request) + 1;
  if (next == requests_.size()) return false;
  std::size_t since = requests_[next].first;
  if (lines_.size() - since > kFarthestLook) return true;
  for (auto other = lines_.begin() + static_cast<std::ptrdiff_t>(since); other != lines_.end();
       ++other) {
    if (other->request <= request) continue;
    Box o = BoxOf(other->line);
    if (o.left <= box.right && box.left <= o.right && o.top <= box.bottom && box.top <= o.bottom)
      return true;
  }
  return false;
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
