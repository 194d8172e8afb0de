// The batching index makes, byte for byte, the requests of the plain index it replaced: tick
// after tick of the largest flock on a 1080p and a 4K screen, and for random tangles of many
// pens in messages longer than the batch ever looks back over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "engine/flock.h"
#include "platform/line_batch.h"

namespace {

// The plain index, kept here as the yardstick: a new line joins the newest request of its pen
// unless a line of a later request touches its box, found by scanning every line since the
// next request opened (at most 512 of them; further than that counts as touching).
class PlainBatch {
 public:
  void Add(std::uint32_t pen, BatchLine line) {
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

  // Each request as its pen, its count and its lines' coordinates, in order; then empties.
  std::vector<std::int64_t> Drain() {
    std::vector<std::int64_t> out;
    for (std::size_t r = 0; r < requests_.size(); ++r) {
      out.push_back(requests_[r].pen);
      out.push_back(static_cast<std::int64_t>(requests_[r].count));
      for (const Entry& entry : lines_) {
        if (entry.request != static_cast<int>(r)) continue;
        out.insert(out.end(), {entry.line.x1, entry.line.y1, entry.line.x2, entry.line.y2});
      }
    }
    lines_.clear();
    requests_.clear();
    newest_.clear();
    return out;
  }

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
    std::size_t first;
  };
  struct Newest {
    std::uint32_t pen;
    int request;
  };

  static Box BoxOf(const BatchLine& line) {
    return {std::min(line.x1, line.x2), std::min(line.y1, line.y2), std::max(line.x1, line.x2),
            std::max(line.y1, line.y2)};
  }

  int NewestRequestOf(std::uint32_t pen) const {
    for (const Newest& n : newest_) {
      if (n.pen == pen) return n.request;
    }
    return -1;
  }

  bool TouchedAfter(const Box& box, int request) const {
    auto next = static_cast<std::size_t>(request) + 1;
    if (next == requests_.size()) return false;
    std::size_t since = requests_[next].first;
    if (lines_.size() - since > kFarthestLook) return true;
    for (std::size_t i = since; i < lines_.size(); ++i) {
      if (lines_[i].request <= request) continue;
      Box o = BoxOf(lines_[i].line);
      if (o.left <= box.right && box.left <= o.right && o.top <= box.bottom &&
          box.top <= o.bottom)
        return true;
    }
    return false;
  }

  std::vector<Request> requests_;
  std::vector<Newest> newest_;
  std::vector<Entry> lines_;
};

std::vector<std::int64_t> Drained(LineBatch& batch) {
  std::vector<std::int64_t> out;
  batch.Drain([&](std::uint32_t pen, const BatchLine* lines, std::size_t count) {
    out.push_back(pen);
    out.push_back(static_cast<std::int64_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
      out.insert(out.end(), {lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2});
    }
  });
  return out;
}

// Hands every line of a step to both indexes, as the canvas hands them to its batch.
class BothCanvas final : public engine::Canvas {
 public:
  void SetPenColor(engine::Colour colour) override { pen_ = colour; }
  void MoveTo(std::int16_t x, std::int16_t y) override {
    x_ = x;
    y_ = y;
  }
  void LineTo(std::int16_t x, std::int16_t y) override {
    batch.Add(pen_, {x_, y_, x, y});
    plain.Add(pen_, {x_, y_, x, y});
    x_ = x;
    y_ = y;
  }
  LineBatch batch;
  PlainBatch plain;

 private:
  std::uint32_t pen_ = 0;
  std::int16_t x_ = 0;
  std::int16_t y_ = 0;
};

struct FlockCase {
  engine::FlockSettings settings;
  std::int16_t width, height;
  int ticks;
};

void PrintTo(const FlockCase& c, std::ostream* out) {
  *out << c.settings.Flitts << " flitts at " << c.width << " x " << c.height;
}

class BatchRequests : public testing::TestWithParam<FlockCase> {};

TEST_P(BatchRequests, EveryTickOfTheFlockMakesThePlainIndexsRequests) {
  const FlockCase& c = GetParam();
  engine::SetRandomSeed(0);
  engine::FlockInit(c.settings, c.width, c.height);
  BothCanvas canvas;  // one of each throughout, as the saver keeps its batch
  std::size_t requests = 0;
  for (int tick = 1; tick <= c.ticks; ++tick) {
    engine::FlockTick(canvas);
    requests += canvas.batch.Requests();
    std::vector<std::int64_t> expected = canvas.plain.Drain();
    ASSERT_EQ(Drained(canvas.batch), expected) << "tick " << tick;
  }
  EXPECT_GT(requests, static_cast<std::size_t>(c.ticks)) << "ticks of several requests";
}

INSTANTIATE_TEST_SUITE_P(Flocks, BatchRequests,
                         testing::Values(FlockCase{{120, 16, 10}, 1920, 1080, 3000},
                                         FlockCase{{120, 16, 10}, 3840, 2160, 600},
                                         FlockCase{{30, 12, 2}, 640, 480, 1000}));

// Many pens, crowded and sparse lines, and messages of up to 1500 lines: every rule of the
// index at work, the bound on how far it looks back included (sparse lines of few pens reach it).
TEST(BatchRequestsTangles, RandomLinesOfManyPensMakeThePlainIndexsRequests) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> reach(-30, 30);
  std::uniform_int_distribution<int> length(1, 1500);
  const int fields[] = {400, 4000, 30000};
  LineBatch batch;
  PlainBatch plain;
  for (int round = 0; round < 90; ++round) {
    std::uniform_int_distribution<int> coordinate(-40, fields[round % 3]);
    std::uniform_int_distribution<std::uint32_t> pen(0, 1u + static_cast<unsigned>(round % 7));
    int lines = length(random);
    for (int i = 0; i < lines; ++i) {
      int x = coordinate(random), y = coordinate(random);
      BatchLine line{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                     static_cast<std::int16_t>(x + reach(random)),
                     static_cast<std::int16_t>(y + reach(random))};
      std::uint32_t colour = pen(random) * 0x10101u;
      batch.Add(colour, line);
      plain.Add(colour, line);
    }
    std::vector<std::int64_t> expected = plain.Drain();
    ASSERT_EQ(Drained(batch), expected) << "round " << round;
  }
}

}  // namespace
