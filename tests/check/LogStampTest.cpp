// The log's stamp read back, against the plugin's own writer of it at every field's edges.
#include "LogStamp.h"
#include "BrokenDownTime.h"
#include "LogLine.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

using namespace tolvane;
using namespace tolvane::check;

// Stamps are written by the plugin's own composeLogLine and read back by readLogStamp, so that a
// change to either side alone shows up here. The reader gives the stamp and the offset where the
// message begins, or nothing when the start of the line is not exactly what the writer produces.
// The remaining tests cover the refused forms and the ordering of stamps.
TEST(LogStampTest, ReadsWhatThePluginWritesAtEveryFieldsEdges) {
    const LogStamp cases[] = {
        {2027, 1, 1, 0, 0, 0},     {2027, 12, 31, 23, 59, 59}, {2027, 1, 31, 9, 5, 3},
        {2027, 3, 5, 10, 10, 10},  {1000, 1, 1, 0, 0, 0},      {9999, 12, 31, 23, 59, 59},
        {2028, 2, 29, 12, 0, 0},   {2000, 2, 29, 1, 2, 3},     {2027, 4, 30, 19, 9, 1},
        {2027, 6, 30, 23, 59, 60}, // a leap second, as std::tm may hold it
    };
    for (const LogStamp& stamp : cases) {
        const std::string line = composeLogLine(
            brokenDown(stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second),
            "settings file loaded");
        SCOPED_TRACE(line);
        const std::optional<StampedLine> read = readLogStamp(line);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->stamp, stamp);
        // The offset points past the blank after the bracket, and the line end stays part of the
        // rest. For "[1/1/2027 0:0:0] " it is 17.
        EXPECT_EQ(line.substr(read->messageStart), "settings file loaded\r\n");
        EXPECT_EQ(read->messageStart,
                  formatLogStamp(brokenDown(stamp.year, stamp.month, stamp.day, stamp.hour,
                                            stamp.minute, stamp.second))
                      .size());
    }
}

// The day comes first in the text, so "[31/4/2027" is 31 April. February 29 is refused for 1900
// but read for 2000 in the test above, as a century is a leap year only when 400 divides it. A
// stamp with nothing after its bracket is refused too, since the blank belongs to it.
TEST(LogStampTest, TakesNoOtherStart) {
    const char* const lines[] = {
        "[0/1/2027 0:0:0] day 0",
        "[32/1/2027 0:0:0] day 32",
        "[31/4/2027 0:0:0] April has 30 days",
        "[29/2/2027 0:0:0] not a leap year",
        "[29/2/1900 0:0:0] nor is 1900",
        "[1/0/2027 0:0:0] month 0",
        "[1/13/2027 0:0:0] month 13",
        "[1/1/2027 24:0:0] hour 24",
        "[1/1/2027 0:60:0] minute 60",
        "[1/1/2027 0:0:61] second 61",
        "[01/1/2027 0:0:0] leading zero",
        "[1/01/2027 0:0:0] leading zero",
        "[1/1/2027 00:0:0] leading zero",
        "[1/1/2027 0:0:05] leading zero",
        "[1/1/0999 0:0:0] a year of three digits and a zero",
        "[1/1/999 0:0:0] a year of three digits",
        "[1/1/20270 0:0:0] a year of five digits",
        "[1/1/2027 0:0:0]no blank",
        "[1/1/2027 0:0:0 missing bracket",
        "[1/1/2027  0:0:0] two blanks",
        "[1/1/2027 0:0] no seconds",
        "[-1/1/2027 0:0:0] a sign",
        "[100/1/2027 0:0:0] three digits",
        " [1/1/2027 0:0:0] a blank first",
        "1/1/2027 0:0:0] no bracket",
        "[1/1/2027 0:0:0]",
        "",
        "[",
    };
    for (const char* line : lines) {
        EXPECT_FALSE(readLogStamp(line).has_value()) << line;
    }
}

TEST(LogStampTest, OrdersByTimeNotByField) {
    EXPECT_LT((LogStamp{2026, 12, 31, 23, 59, 59}), (LogStamp{2027, 1, 1, 0, 0, 0}));
    // 31 January comes before 1 February although its day is the larger number: the month has to
    // be compared first.
    EXPECT_LT((LogStamp{2027, 1, 31, 0, 0, 0}), (LogStamp{2027, 2, 1, 0, 0, 0}));
    EXPECT_FALSE((LogStamp{2027, 1, 1, 0, 0, 1}) > (LogStamp{2027, 1, 1, 0, 0, 1}));
}
