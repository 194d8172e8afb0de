// LineBatch: gathers a message's lines into a few one-pen requests that set the same pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A line from (x1, y1) to (x2, y2), both end points drawn; laid out as X's own segment.
struct BatchLine {
  std::int16_t x1, y1, x2, y2;
};

// Lines arrive in drawing order, each with its pen, and leave as requests, each holding lines
// of one pen. A one-pixel line's pixels lie inside its bounding box (end points included), so
// a line may be drawn earlier than asked, past lines of its own pen or past lines whose boxes
// it does not touch, without changing any pixel; it never moves past a line of another pen
// whose box it touches. A new line therefore joins the newest request of its pen unless a
// later request holds a line that it touches (every later request is of another pen); then it
// opens a request of its own.
//
// The index: each request keeps its lines' boxes as a list of its own, so a line looks only
// at the boxes of the requests after its pen's newest, a dozen on average for a tick of the
// flock, and at nothing when that request is the newest of all. A line that would have to
// look past more than kFarthestLook lines since the next request opened opens a request
// instead, which only costs a request. The pens' newest requests are found through the two
// pens used last.
class LineBatch {
 public:
  LineBatch();

  // Inline where the line joins the newest request, of its own pen: nothing can be in its way.
  void Add(std::uint32_t pen, BatchLine line) {
    if (newest_ && newest_->pen == pen && count_ != room_) {
      Entry& entry = entries_[count_++];
      entry.box = BoxOf(line);
      entry.line = line;
      newest_->last->next = &entry;
      newest_->last = &entry;
      ++newest_->count;
    } else {
      Place(pen, line);
    }
  }
  bool Empty() const { return count_ == 0; }
  std::size_t Lines() const { return count_; }
  std::size_t Requests() const { return requests_.size(); }

  // Calls emit(pen, const BatchLine* lines, std::size_t count) once per request, in order,
  // then empties the batch. Drawing the requests so gives every pixel the colour that
  // drawing the lines one by one in the order they came would have given it.
  template <class Emit>
  void Drain(Emit&& emit) {
    Sort();
    const BatchLine* start = sorted_.data();
    for (const Request& request : requests_) {
      emit(request.pen, start, request.count);
      start += request.count;
    }
    Clear();
  }

  // Forgets every line.
  void Clear();

 private:
  static constexpr std::size_t kFarthestLook = 512;

  struct Box {
    std::int16_t left, top, right, bottom;
  };
  struct Entry {
    Box box;
    Entry* next;  // the next line of the same request
    BatchLine line;
  };
  struct Request {
    std::uint32_t pen;
    std::uint32_t count;
    std::uint32_t opened;  // the place among all lines of the line that opened it
    Entry* first;          // its list
    Entry* last;
  };
  struct Pen {
    std::uint32_t pen;
    int newest;  // its newest request
  };

  static Box BoxOf(BatchLine line) {
    return {line.x1 < line.x2 ? line.x1 : line.x2, line.y1 < line.y2 ? line.y1 : line.y2,
            line.x1 < line.x2 ? line.x2 : line.x1, line.y1 < line.y2 ? line.y2 : line.y1};
  }

  void Place(std::uint32_t pen, BatchLine line);
  void Grow();
  Pen& Remember(std::uint32_t pen);
  bool Blocked(Box box, int request) const;
  void Sort();

  // The lines in drawing order, the first count_ of room_, with their boxes and lists.
  std::vector<Entry> entry_storage_;
  Entry* entries_;
  std::uint32_t count_ = 0;
  std::uint32_t room_;
  std::vector<Request> requests_;
  Request* newest_ = nullptr;  // the newest request
  std::vector<Pen> pens_;
  Pen* recent_[2] = {nullptr, nullptr};  // the pens used last
  std::vector<BatchLine> sorted_;        // grouped by request
};
