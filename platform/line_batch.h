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
// The index: every line of a later request came after the line that opened the next request,
// so only the lines since then are looked at, a few dozen at most for a tick of the flock. They
// are kept compact, a few kilobytes read in order, because a tick starts with cold caches: a
// grid of cells cost more in cache misses than it saved. A line that would have to
// look further back than kFarthestLook lines opens a request instead, which only costs a request.
class LineBatch {
 public:
  LineBatch();

  void Add(std::uint32_t pen, BatchLine line);
  bool Empty() const { return lines_.empty(); }
  std::size_t Lines() const { return lines_.size(); }
  std::size_t Requests() const { return requests_.size(); }

  // Calls emit(pen, const BatchLine* lines, std::size_t count) once per request, in order,
  // then empties the batch. Drawing the requests so gives every pixel the colour that
  // drawing the lines one by one in the order they came would have given it.
  template <class Emit>
  void Drain(Emit&& emit) {
    Sort();
    std::size_t start = 0;
    for (const Request& request : requests_) {
      emit(request.pen, sorted_.data() + start, request.count);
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
    BatchLine line;
    int request;
  };
  struct Request {
    std::uint32_t pen;
    std::size_t count;
    std::size_t first;  // the line that opened it
  };
  struct Newest {
    std::uint32_t pen;
    int request;
  };

  int NewestRequestOf(std::uint32_t pen) const;
  static Box BoxOf(const BatchLine& line);
  bool TouchedAfter(const Box& box, int request) const;
  void Sort();

  std::vector<Request> requests_;
  std::vector<Newest> newest_;  // the newest request of each pen: a tick uses three pens
  std::vector<Entry> lines_;       // in drawing order
  std::vector<BatchLine> sorted_;  // grouped by request
  std::vector<std::size_t> starts_;
};
