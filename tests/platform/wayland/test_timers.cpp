// The loop's timers: due ones run earliest first, each once; one armed while they run waits.
#include "platform/wayland/timers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Clock = TimerList::Clock;
using std::chrono::milliseconds;

std::string calls;
TimerList* list = nullptr;
Clock::time_point start;

void A(void*) { calls += "a"; }
void B(void*) { calls += "b"; }
// Arms itself again at once, as a timer due now would be.
void Again(void*) {
  calls += "r";
  list->Arm(start, Again, nullptr);
}

class Timers : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    list = &timers;
    start = Clock::now();
  }
  TimerList timers;
};

TEST_F(Timers, DueOnesRunEarliestFirstAndOnce) {
  timers.Arm(start + milliseconds(20), B, nullptr);
  timers.Arm(start + milliseconds(10), A, nullptr);
  timers.Arm(start + milliseconds(30), A, &calls);
  EXPECT_EQ(timers.Next(), start + milliseconds(10));
  timers.RunDue(start + milliseconds(25));
  EXPECT_EQ(calls, "ab");
  timers.RunDue(start + milliseconds(25));
  EXPECT_EQ(calls, "ab");
  EXPECT_EQ(timers.Next(), start + milliseconds(30));
}

TEST_F(Timers, DisarmedOnesNeverRun) {
  timers.Arm(start, A, nullptr);
  timers.Arm(start, B, nullptr);
  timers.Disarm(A, nullptr);
  timers.RunDue(start);
  EXPECT_EQ(calls, "b");
  EXPECT_FALSE(timers.Next().has_value());
}

// So a timer due at once cannot keep the loop from the events that came meanwhile.
TEST_F(Timers, OneArmedWhileTheyRunWaitsForTheNextPass) {
  timers.Arm(start, Again, nullptr);
  timers.RunDue(start);
  EXPECT_EQ(calls, "r");
  timers.RunDue(start);
  EXPECT_EQ(calls, "rr");
}

}  // namespace
