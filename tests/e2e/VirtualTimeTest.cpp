// The plugin's DLL on virtual time: its stopwatch, through the calendar clock it imports, times
// the automatic hint in game seconds, and its log stamps are the scenario's local date and time.
#include "RunOutputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tolvane::e2e {
namespace {

// The default walk: the activation hint's ramp down to the normal speed ends at about 37.5 s;
// with hints every 40 s the stopwatch, started on that pass, lets the next hint start 39 to 40
// whole seconds later (its reading is truncated to whole seconds of the calendar clock).
TEST(VirtualTime, TheAutomaticHintStartsThirtyNineToFortySecondsAfterTheRampBeforeIt) {
    const std::vector<Call> run = inPhase(readTrace("automatic"), "run");
    const std::vector<Ramp> ramps = findRamps(run);
    ASSERT_GE(ramps.size(), 3u);
    EXPECT_EQ(ramps[1].speeds, stepsOfHalf(70.0, 15.0));
    ASSERT_LT(ramps[1].lastIndex + 1, run.size());
    const std::int64_t rampEnded = run[ramps[1].lastIndex + 1].at;
    EXPECT_GE(ramps[2].startAt - rampEnded, 39'000);
    EXPECT_LE(ramps[2].startAt - rampEnded, 40'000);
    EXPECT_EQ(ramps[2].speeds, stepsOfHalf(15.0, 70.0));

    // Nothing but the stopwatch started it: no press, no return of the target before 100 s.
    const std::vector<CsvRow> timeline = readCsv(runFolder("automatic") / "timeline.csv");
    const auto automatic = std::find_if(timeline.begin(), timeline.end(), [](const CsvRow& row) {
        return row.at("event").find("hint starts (automatic)") != std::string::npos;
    });
    ASSERT_TRUE(automatic != timeline.end()) << "no automatic hint in the timeline";
    EXPECT_EQ(automatic->at("time_s"), "77.022");
}

// The run starts at 23:59:30 on 28 February 2028; the failure 40 s later is logged just after
// midnight on the leap day.
TEST(VirtualTime, TheLogIsStampedWithTheScenariosLocalDateAndTime) {
    EXPECT_EQ(readBytes(runFolder("stamps") / "Tolvane.log"),
              "[28/2/2028 23:59:30] loading settings file: Tolvane.ini\r\n"
              "[28/2/2028 23:59:30] cannot parse line: HintDuration=x, value is not a number.\r\n"
              "[28/2/2028 23:59:30] settings file loaded\r\n"
              "[29/2/2028 0:0:10] Something wrong happened\r\n");
}

} // namespace
} // namespace tolvane::e2e
