// The cost of one FlockStep at the largest settings on a 1080p client.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/flock.h"

namespace {

constexpr engine::FlockSettings kLargest{120, 16, 10};
constexpr std::int16_t kWidth = 1920;
constexpr std::int16_t kHeight = 1080;
// Six calls per creature per step.
constexpr std::size_t kCallsPerStep = 6 * (120 + 10);

class NullCanvas final : public engine::Canvas {
 public:
  void SetPenColor(engine::Colour) override {}
  void MoveTo(std::int16_t, std::int16_t) override {}
  void LineTo(std::int16_t, std::int16_t) override {}
};

// Records the calls of one step into a fixed buffer, the way a display layer would queue them.
class RecordingCanvas final : public engine::Canvas {
 public:
  struct Call {
    std::uint8_t kind;
    std::uint32_t colour;
    std::int16_t x;
    std::int16_t y;
  };
  void SetPenColor(engine::Colour colour) override { Add({0, colour, 0, 0}); }
  void MoveTo(std::int16_t x, std::int16_t y) override { Add({1, 0, x, y}); }
  void LineTo(std::int16_t x, std::int16_t y) override { Add({2, 0, x, y}); }
  void Rewind() { used_ = 0; }
  const Call* Data() const { return calls_.data(); }

 private:
  void Add(const Call& call) { calls_[used_++ % kCallsPerStep] = call; }
  std::array<Call, kCallsPerStep> calls_{};
  std::size_t used_ = 0;
};

void StartLargestFlock() {
  engine::SetRandomSeed(0);
  engine::FlockInit(kLargest, kWidth, kHeight);
}

void BM_FlockStepNullCanvas(benchmark::State& state) {
  StartLargestFlock();
  NullCanvas canvas;
  for (auto _ : state) {
    engine::FlockStep(canvas);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FlockStepNullCanvas);

void BM_FlockStepRecordingCanvas(benchmark::State& state) {
  StartLargestFlock();
  RecordingCanvas canvas;
  for (auto _ : state) {
    canvas.Rewind();
    engine::FlockStep(canvas);
    benchmark::DoNotOptimize(canvas.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FlockStepRecordingCanvas);

}  // namespace

BENCHMARK_MAIN();
