// Unloading the plugin while its script waits in the middle of a speed ramp.
#include "RunOutputs.h"

#include <gtest/gtest.h>

namespace tolvane::e2e {
namespace {

TEST(UnloadInRamp, EachCycleUnloadsWhileTheScriptWaitsBetweenRampSteps) {
    const std::vector<CsvRow> cycles = readLifecycle("unload_in_ramp");
    ASSERT_EQ(cycles.size(), 3u);
    for (const CsvRow& cycle : cycles) {
        SCOPED_TRACE("cycle " + cycle.at("cycle"));
        EXPECT_EQ(cycle.at("state_before_unload"), "waiting");
        // A wait of 100 belongs to a ramp step; the start-up waits 500 and a finished pass waits
        // 0. The number therefore tells where in the script the unload struck.
        EXPECT_EQ(cycle.at("last_wait_ms"), "100");
        EXPECT_EQ(cycle.at("verdict"), "ok");
    }
}

TEST(UnloadInRamp, TheScriptsLastActsAreARampStepAndItsWait) {
    const std::vector<Call> run = inPhase(readTrace("unload_in_ramp"), "run");
    // The sizes are unsigned, so with fewer than two calls run.size() - 2 would wrap round to a
    // huge index.
    ASSERT_GE(run.size(), 2u);
    EXPECT_EQ(run[run.size() - 2].name, "setWindSpeed");
    EXPECT_TRUE(isWait(run.back(), 100));
    // The start-up's setWindSpeed does not count as a ramp, because a wait of 500 follows it and
    // not one of 100. The single ramp found is thus the one the unload interrupted.
    const std::vector<Ramp> ramps = findRamps(run);
    ASSERT_EQ(ramps.size(), 1u);
    // Cut short: fewer steps than the 136 from 2 to 70.
    EXPECT_LT(ramps[0].speeds.size(), stepsOfHalf(2.0, 70.0).size());
}

TEST(UnloadInRamp, TheNextCycleStartsAfreshWithTheStartUpSequence) {
    const std::vector<Call> run = inPhase(readTrace("unload_in_ramp"), "run");
    ASSERT_GE(run.size(), 3u);
    EXPECT_TRUE(isWait(run[0], 500));
    EXPECT_EQ(run[1].name, "getPlayerCharacter");
    EXPECT_EQ(run[2].name, "setWindSpeed");
}

} // namespace
} // namespace tolvane::e2e
