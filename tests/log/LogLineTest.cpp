// The bytes of a log line: the stamp and the line ends, from a fixed broken-down time.
#include "LogLine.h"
#include "BrokenDownTime.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

using namespace tolvane;

TEST(LogLineTest, StampIsDayMonthYearAndTimeWithoutLeadingZeros) {
    struct Case {
        std::tm time;
        const char* expected;
    };
    // 5 March gives "5/3", which would catch day and month being swapped; the row of tens checks
    // that a zero which is not leading stays.
    const Case cases[] = {
        {brokenDown(2027, 1, 1, 9, 5, 3), "[1/1/2027 9:5:3] "},
        {brokenDown(2027, 3, 5, 0, 0, 0), "[5/3/2027 0:0:0] "},
        {brokenDown(1999, 12, 31, 23, 59, 59), "[31/12/1999 23:59:59] "},
        {brokenDown(2030, 10, 10, 10, 10, 10), "[10/10/2030 10:10:10] "},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(formatLogStamp(item.time), item.expected);
    }
}

TEST(LogLineTest, LineIsStampMessageAndCrLfWithEveryInnerLineFeedAsCrLf) {
    struct Case {
        // A std::string keeps its length, so the row with a nul is compared over all 10 bytes
        // instead of stopping after "nul".
        std::string message;
        std::string expected;
    };
    // Must match the time passed to composeLogLine in the loop below, or every row fails.
    const std::string stamp = "[1/1/2027 9:5:3] ";
    const Case cases[] = {
        {"settings file loaded", stamp + "settings file loaded\r\n"},
        {"", stamp + "\r\n"},
        {"two\nlines", stamp + "two\r\nlines\r\n"},
        {"ends in a line feed\n", stamp + "ends in a line feed\r\n\r\n"},
        // As a Windows text-mode stream would: only the line feed gains a carriage return.
        {"carriage\r\nreturn", stamp + "carriage\r\r\nreturn\r\n"},
        {"lone\rreturn", stamp + "lone\rreturn\r\n"},
        {std::string("nul\0inside", 10), stamp + std::string("nul\0inside", 10) + "\r\n"},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(composeLogLine(brokenDown(2027, 1, 1, 9, 5, 3), item.message), item.expected);
    }
}
