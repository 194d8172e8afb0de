// The cost of gathering one tick's lines into requests, on the flock's real lines.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/flock.h"
#include "platform/line_batch.h"

namespace {

constexpr engine::FlockSettings kLargest{120, 16, 10};
constexpr std::int16_t kWidth = 1920;
constexpr std::int16_t kHeight = 1080;

struct PenLine {
  std::uint32_t pen;
  BatchLine line;
};

// Keeps the lines of one step with their pens, as the canvas hands them to its batch.
class TraceCanvas final : public engine::Canvas {
 public:
  void SetPenColor(engine::Colour colour) override { pen_ = colour; }
  void MoveTo(std::int16_t x, std::int16_t y) override {
    x_ = x;
    y_ = y;
  }
  void LineTo(std::int16_t x, std::int16_t y) override {
    lines.push_back({pen_, {x_, y_, x, y}});
    x_ = x;
    y_ = y;
  }
  std::vector<PenLine> lines;

 private:
  std::uint32_t pen_ = 0;
  std::int16_t x_ = 0;
  std::int16_t y_ = 0;
};

// The lines of tick `ticks` of the largest flock: by then the flitts crowd round the wasps.
std::vector<PenLine> TickLines(int ticks) {
  engine::SetRandomSeed(0);
  engine::FlockInit(kLargest, kWidth, kHeight);
  TraceCanvas canvas;
  for (int tick = 1; tick <= ticks; ++tick) {
    canvas.lines.clear();
    engine::FlockTick(canvas);
  }
  return canvas.lines;
}

void BM_GatherOneTick(benchmark::State& state) {
  const std::vector<PenLine> lines = TickLines(static_cast<int>(state.range(0)));
  LineBatch batch;
  std::size_t requests = 0;
  for (auto _ : state) {
    for (const PenLine& l : lines) batch.Add(l.pen, l.line);
    requests = batch.Requests();
    batch.Drain([](std::uint32_t, const BatchLine* drawn, std::size_t) {
      benchmark::DoNotOptimize(drawn);
    });
  }
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["requests"] = static_cast<double>(requests);
}
BENCHMARK(BM_GatherOneTick)->Arg(1)->Arg(100)->Arg(400)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
