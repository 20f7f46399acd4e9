// The stopwatch counts whole seconds on whatever clock its now() reads.
#include "Stopwatch.h"

#include <gtest/gtest.h>

namespace {

class ManualClockStopwatch : public tolvane::Stopwatch {
  public:
    std::int64_t now() override {
        ++reads;
        return clock;
    }
    std::int64_t clock = 1'700'000'000;
    int reads = 0;
};

} // namespace

TEST(StopwatchTest, NotStartedGivesMinusOneWithoutReadingTheClock) {
    ManualClockStopwatch stopwatch;
    EXPECT_EQ(stopwatch.elapsed(), -1.0);
    EXPECT_EQ(stopwatch.reads, 0);
}

TEST(StopwatchTest, CountsFromTheLastStart) {
    ManualClockStopwatch stopwatch;
    stopwatch.start();
    EXPECT_EQ(stopwatch.elapsed(), 0.0);
    stopwatch.clock += 40;
    EXPECT_EQ(stopwatch.elapsed(), 40.0);
    stopwatch.start();
    stopwatch.clock += 3;
    EXPECT_EQ(stopwatch.elapsed(), 3.0);
}

TEST(StopwatchTest, ClockChangesShowAsTheyAre) {
    ManualClockStopwatch stopwatch;
    stopwatch.start();
    stopwatch.clock -= 3600; // the system clock set back an hour
    EXPECT_EQ(stopwatch.elapsed(), -3600.0);

    stopwatch.clock = -1; // unreadable clock: computed like any other value
    stopwatch.start();
    EXPECT_EQ(stopwatch.elapsed(), 0.0);
    stopwatch.clock = 9;
    EXPECT_EQ(stopwatch.elapsed(), 10.0);
}

TEST(StopwatchTest, TheSystemClockReadsCalendarSeconds) {
    tolvane::Stopwatch stopwatch;
    EXPECT_GT(stopwatch.now(), 1'600'000'000); // after September 2020
    stopwatch.start();
    EXPECT_GE(stopwatch.elapsed(), 0.0);
    EXPECT_LE(stopwatch.elapsed(), 2.0);
}
