// A game function that fails in the middle of a pass: the failure, raised in the stand-in hook,
// crosses into the plugin, which logs it, shows its message and goes on with the next pass.
#include "RunOutputs.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane::e2e {
namespace {

// The speeds are 2 and 4, so no pass ramps and every frame is one pass.
TEST(Failure, EachFailedPassIsLoggedAndItsMessageShownAndTheLoopGoesOn) {
    const std::vector<Call> run = inPhase(readTrace("failure"), "run");
    std::vector<Call> failed;
    for (const Call& call : named(run, "isMissionActive")) {
        if (call.result.empty()) {
            failed.push_back(call);
        }
    }
    ASSERT_EQ(failed.size(), 2u); // the frames at 1500 and 1510 ms
    EXPECT_EQ(failed[0].at, 1500);
    EXPECT_EQ(failed[1].at, 1510);

    const std::vector<CsvRow> shown = readCsv(runFolder("failure") / "shown.csv");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].at("time_s"), "1.500");
    EXPECT_EQ(shown[0].at("text"), "mission board gone");

    const std::string log = readBytes(runFolder("failure") / "Tolvane.log");
    std::size_t reported = 0;
    for (std::size_t at = log.find("] Something wrong happened\r\n"); at != std::string::npos;
         at = log.find("] Something wrong happened\r\n", at + 1)) {
        ++reported;
    }
    EXPECT_EQ(reported, 2u);
    EXPECT_EQ(log.find("No exception captured."), std::string::npos);

    // The pass after the failures completes the gates and sets the speed again.
    bool setAfter = false;
    for (const Call& set : named(run, "setWindSpeed")) {
        setAfter = setAfter || set.at == 1520;
    }
    EXPECT_TRUE(setAfter);
}

TEST(Failure, KeyEventsReachTheHandlerWithoutAnyMisuseOfTheHook) {
    const std::vector<CsvRow> cycles = readLifecycle("failure");
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_EQ(cycles[0].at("verdict"), "ok");
    EXPECT_EQ(cycles[0].at("state_before_unload"), "waiting");
}

} // namespace
} // namespace tolvane::e2e
