// The animation path allocates nothing: FlockInit and FlockTick (the colour step, then the flock
// step) are run under a global operator new that counts.
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "engine/flock.h"
#include "support.h"

namespace {

// Counts heap requests by replacing the global operator new, with every replaced form leading to
// Allocate. The test framework allocates too, so requests count only while `counting` is set, and
// a test must clear it before its expectations run. The total carries over between tests: the
// first proves that the counter works and then zeroes it for the second.
bool counting = false;
long allocations = 0;

void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  // malloc may return null for size 0, but operator new must not, so one byte is requested
  // instead.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The function is noexcept, so an escaping bad_alloc would end the program; it becomes a null
// result here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
// Memory now comes from malloc, so every matching delete must be replaced as well and hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A compiler may drop an unused new and delete pair; storing the pointer in a volatile variable
// keeps the allocation real.
int* volatile sink = nullptr;

TEST(NoAllocation, TheCounterSeesAnAllocation) {
  counting = true;
  sink = new int(1);
  counting = false;
  delete sink;
  EXPECT_EQ(allocations, 1);
  allocations = 0;
}

TEST(NoAllocation, InitAndThousandsOfTicksAllocateNothing) {
  enginetest::NullCanvas canvas;
  counting = true;
  // The largest and the smallest flock are run, in both cases with a canvas that stores nothing
  // and so adds no allocations.
  for (const engine::FlockSettings settings : {engine::FlockSettings{120, 16, 10},
                                               engine::FlockSettings{2, 2, 1}}) {
    engine::SetRandomSeed(1);
    engine::FlockInit(settings, 1920, 1080);
    for (int tick = 0; tick < 5000; ++tick) {
      engine::FlockTick(canvas);
    }
  }
  counting = false;
  EXPECT_EQ(allocations, 0);
}

}  // namespace
