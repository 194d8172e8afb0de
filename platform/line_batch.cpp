// The batching index: which request a new line may join without changing a pixel.
#include "platform/line_batch.h"

namespace {

// Room for a whole tick of the largest flock, so that no tick allocates.
constexpr std::size_t kExpectedLines = 512;
constexpr std::size_t kExpectedRequests = 128;
constexpr std::size_t kExpectedPens = 8;

}  // namespace

LineBatch::LineBatch()
    : entry_storage_(kExpectedLines),
      entries_(entry_storage_.data()),
      room_(kExpectedLines) {
  sorted_.reserve(kExpectedLines);
  requests_.reserve(kExpectedRequests);
  pens_.reserve(kExpectedPens);
}

void LineBatch::Clear() {
  count_ = 0;
  requests_.clear();
  newest_ = nullptr;
  pens_.clear();
  recent_[0] = recent_[1] = nullptr;
}

// A line whose pen's newest request, if it has one, is not the newest of all: it joins that
// request unless a later one is in its way.
void LineBatch::Place(std::uint32_t pen, BatchLine line) {
  if (count_ == room_) Grow();
  Entry& entry = entries_[count_];
  entry.box = BoxOf(line);
  entry.line = line;
  Pen* found = recent_[0] && recent_[0]->pen == pen   ? recent_[0]
               : recent_[1] && recent_[1]->pen == pen ? recent_[1]
                                                      : &Remember(pen);
  if (found->newest < 0 || (&requests_[static_cast<std::size_t>(found->newest)] != newest_ &&
                            Blocked(entry.box, found->newest))) {
    found->newest = static_cast<int>(requests_.size());
    requests_.push_back({pen, 0, count_, &entry, &entry});
    newest_ = &requests_.back();
  }
  Request& request = requests_[static_cast<std::size_t>(found->newest)];
  if (request.count++ > 0) request.last->next = &entry;
  request.last = &entry;
  ++count_;
}

// Twice the room; the lists move with the entries.
void LineBatch::Grow() {
  room_ *= 2;
  std::vector<Entry> moved(room_);
  for (std::uint32_t i = 0; i < count_; ++i) moved[i] = entries_[i];
  for (Request& request : requests_) {
    Entry* entry = request.first;
    request.first = &moved[static_cast<std::size_t>(entry - entries_)];
    for (std::uint32_t n = request.count; n > 1; --n, entry = entry->next) {
      moved[static_cast<std::size_t>(entry - entries_)].next =
          &moved[static_cast<std::size_t>(entry->next - entries_)];
    }
    request.last = &moved[static_cast<std::size_t>(request.last - entries_)];
  }
  entry_storage_.swap(moved);
  entries_ = entry_storage_.data();
}

// A pen not among the two used last: found, or added with no request yet.
LineBatch::Pen& LineBatch::Remember(std::uint32_t pen) {
  std::size_t found = 0;
  while (found < pens_.size() && pens_[found].pen != pen) ++found;
  std::ptrdiff_t later = recent_[0] ? recent_[0] - pens_.data() : -1;
  if (found == pens_.size()) pens_.push_back({pen, -1});  // may move every pen
  recent_[1] = later >= 0 ? &pens_[static_cast<std::size_t>(later)] : nullptr;
  recent_[0] = &pens_[found];
  return pens_[found];
}

// Whether a line of a request after `request` touches the box (those requests are all of
// other pens, `request` being the newest of this one). Looking too far back counts as touching.
bool LineBatch::Blocked(Box box, int request) const {
  const Request* later = &requests_[static_cast<std::size_t>(request) + 1];
  if (count_ - later->opened > kFarthestLook) return true;
  for (; later <= newest_; ++later) {
    for (const Entry* entry = later->first;; entry = entry->next) {
      const Box& o = entry->box;
      if (o.left <= box.right && box.left <= o.right && o.top <= box.bottom &&
          box.top <= o.bottom) {
        return true;
      }
      if (entry == later->last) break;
    }
  }
  return false;
}

// Lines grouped by request, in arrival order within each.
void LineBatch::Sort() {
  sorted_.resize(count_);
  BatchLine* out = sorted_.data();
  for (const Request& request : requests_) {
    const Entry* entry = request.first;
    for (std::uint32_t n = request.count; n > 0; --n, entry = entry->next) {
      *out++ = entry->line;
    }
  }
}
