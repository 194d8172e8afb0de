// LineBatch: gathers a message's lines into a few one-pen requests that set the same pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A line from (x1, y1) to (x2, y2), both end points drawn.
struct BatchLine {
  std::int16_t x1, y1, x2, y2;
};

// Lines arrive in drawing order, each with its pen, and leave as requests, each holding lines
// of one pen. A one-pixel line's pixels lie inside its bounding box (end points included), so
// a line may be drawn earlier than asked, past lines of its own pen or past lines whose boxes
// it does not touch, without changing any pixel; it never moves past a line of another pen
// whose box it touches. A new line therefore joins the newest request of its pen unless a
// later request holds a line of another pen that it touches; then it opens a request of its
// own. A grid of box cells finds the touching lines, so adding costs little per line.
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
  struct Box {
    int left, top, right, bottom;
  };
  struct Entry {
    BatchLine line;
    Box box;
    int request;
  };
  struct Request {
    std::uint32_t pen;
    std::size_t count;
  };
  struct Newest {
    std::uint32_t pen;
    int request;
  };
  // A cell's chain of the lines whose boxes reach into it; valid only when stamp is current.
  struct Bucket {
    std::uint32_t stamp = 0;
    int head = -1;
  };
  struct Link {
    int entry;
    int next;
  };

  static constexpr int kCellShift = 5;  // 32-pixel cells: a flitt's line reaches one to four
  static constexpr int kGridSide = 64;  // cells per side before the grid wraps around
  static constexpr int kMostCells = 16;  // a line reaching more cells is checked by every line

  int NewestRequestOf(std::uint32_t pen) const;
  bool TouchedAfter(const Box& box, std::uint32_t pen, int request) const;
  bool Touches(int entry, const Box& box, std::uint32_t pen, int request) const;
  void Index(int entry);
  void Sort();

  std::vector<Entry> lines_;
  std::vector<Request> requests_;
  std::vector<Newest> newest_;  // the newest request of each pen: a tick uses three pens
  std::vector<Link> links_;
  std::vector<int> wide_;       // lines that reach too many cells to index
  std::vector<BatchLine> sorted_;
  std::vector<std::size_t> starts_;
  std::array<Bucket, kGridSide * kGridSide> buckets_;
  std::uint32_t stamp_ = 1;
};
