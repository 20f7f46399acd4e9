// The simulated machine's clocks: the calendar arithmetic the log's local time rests on, and the
// clocks read from the host's virtual time and the scenario's start.
#include "VirtualTime.h"
#include "GameWorld.h"
#include "StandInHost.h"

#include <gtest/gtest.h>

namespace {

using namespace tolvane::sim;

struct CalendarCase {
    CalendarTime time;
    std::int64_t seconds;
    int weekday; // 0 is Sunday
    int dayOfYear;
};

// Seconds as the C library's timegm gives them for UTC.
const CalendarCase calendarCases[] = {
    {{1970, 1, 1, 0, 0, 0}, 0, 4, 0},
    {{2027, 1, 1, 0, 0, 0}, 1'798'761'600, 5, 0},
    {{2028, 2, 29, 12, 34, 56}, 1'835'440'496, 2, 59},
    {{2000, 2, 29, 23, 59, 59}, 951'868'799, 2, 59}, // a century that is a leap year
    {{2100, 3, 1, 0, 0, 0}, 4'107'542'400, 1, 59},   // one that is not
    {{2999, 12, 31, 23, 59, 59}, 32'503'679'999, 2, 364},
};

TEST(VirtualTimeTest, CalendarSecondsAndTheirBrokenDownFormAgreeWithUtc) {
    for (const CalendarCase& item : calendarCases) {
        const CalendarTime& time = item.time;
        SCOPED_TRACE(std::to_string(time.year) + "-" + std::to_string(time.month) + "-" +
                     std::to_string(time.day));
        EXPECT_EQ(calendarSeconds(time), item.seconds);
        const std::tm broken = brokenDownTime(item.seconds);
        EXPECT_EQ(broken.tm_year + 1900, time.year);
        EXPECT_EQ(broken.tm_mon + 1, time.month);
        EXPECT_EQ(broken.tm_mday, time.day);
        EXPECT_EQ(broken.tm_hour, time.hour);
        EXPECT_EQ(broken.tm_min, time.minute);
        EXPECT_EQ(broken.tm_sec, time.second);
        EXPECT_EQ(broken.tm_wday, item.weekday);
        EXPECT_EQ(broken.tm_yday, item.dayOfYear);
        EXPECT_EQ(broken.tm_isdst, 0);
    }
}

TEST(VirtualTimeTest, EveryDayOfFourHundredYearsComesBackAsItself) {
    for (std::int64_t day = 0; day < 146'097; ++day) {
        const std::int64_t seconds = day * 86'400 + 86'399;
        const std::tm broken = brokenDownTime(seconds);
        const CalendarTime time{broken.tm_year + 1900, broken.tm_mon + 1, broken.tm_mday,
                                broken.tm_hour,        broken.tm_min,     broken.tm_sec};
        ASSERT_TRUE(isValidCalendarTime(time)) << day;
        ASSERT_EQ(calendarSeconds(time), seconds) << day;
    }
}

TEST(VirtualTimeTest, InvalidDatesAndTimesAreRecognised) {
    EXPECT_TRUE(isValidCalendarTime({2028, 2, 29, 0, 0, 0}));
    EXPECT_FALSE(isValidCalendarTime({2027, 2, 29, 0, 0, 0}));
    EXPECT_FALSE(isValidCalendarTime({2100, 2, 29, 0, 0, 0}));
    EXPECT_FALSE(isValidCalendarTime({2027, 4, 31, 0, 0, 0}));
    EXPECT_FALSE(isValidCalendarTime({2027, 13, 1, 0, 0, 0}));
    EXPECT_FALSE(isValidCalendarTime({2027, 1, 0, 0, 0, 0}));
    EXPECT_FALSE(isValidCalendarTime({2027, 1, 1, 24, 0, 0}));
    EXPECT_FALSE(isValidCalendarTime({2027, 1, 1, 0, 60, 0}));
    EXPECT_FALSE(isValidCalendarTime({2027, 1, 1, 0, 0, 60}));
}

// The calendar clock counts whole seconds from the scenario's start; the tick count
// milliseconds from an hour after boot.
TEST(VirtualTimeTest, TheClocksFollowTheHostsVirtualTimeFromTheScenariosStart) {
    Scenario scenario;
    scenario.duration = 10'000;
    scenario.frameLength = 300;
    scenario.route = {{0, 0}};
    scenario.start = calendarSeconds({2028, 2, 28, 23, 59, 59});
    GameWorld world(scenario);
    StandInHost& host = StandInHost::instance();
    host.reset(&world);
    EXPECT_EQ(virtualCalendarSeconds(host), scenario.start);
    EXPECT_EQ(virtualTickCount(host), 3'600'000u);
    host.runFrames(3); // 900 ms: still the same second
    EXPECT_EQ(virtualCalendarSeconds(host), scenario.start);
    host.runFrame();
    EXPECT_EQ(virtualCalendarSeconds(host), scenario.start + 1);
    EXPECT_EQ(virtualTickCount(host), 3'601'200u);
    const std::tm local = brokenDownTime(virtualCalendarSeconds(host));
    EXPECT_EQ(local.tm_mday, 29);
    EXPECT_EQ(local.tm_hour, 0);
    host.reset(nullptr);
    EXPECT_EQ(virtualCalendarSeconds(host), defaultCalendarStart);
}

} // namespace
