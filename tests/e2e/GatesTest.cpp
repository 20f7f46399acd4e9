// The three gates: without a target, during a mission and with the radar shown, the plugin
// leaves the wind alone after its start-up speed of 2.
#include "RunOutputs.h"

#include <gtest/gtest.h>

namespace tolvane::e2e {
namespace {

// The wind calls of a run after the start-up's setWindSpeed(2).
std::vector<Call> windCallsAfterStartUp(const std::vector<Call>& run) {
    std::vector<Call> calls;
    for (const Call& call : run) {
        if ((call.name == "setWindSpeed" || call.name == "setWindDirection") && call.at > 500) {
            calls.push_back(call);
        }
    }
    return calls;
}

TEST(Gates, WithoutATargetPassesOnlyAskForTheTargetAndTouchNoWind) {
    const std::vector<Call> run = inPhase(readTrace("no_target"), "run");
    EXPECT_TRUE(windCallsAfterStartUp(run).empty());
    ASSERT_GT(run.size(), 5u);
    EXPECT_EQ(run[4].name, "getWindSpeed"); // the start-up's last call
    std::size_t passes = 0;
    for (const Call& call : std::vector<Call>(run.begin() + 5, run.end())) {
        SCOPED_TRACE(call.name + " at " + std::to_string(call.at));
        EXPECT_TRUE(call.name == "getPlayerCharacter" || call.name == "isTargetPointSet" ||
                    isWait(call, 0));
        passes += call.name == "isTargetPointSet" ? 1 : 0;
    }
    EXPECT_GT(passes, 400u);
}

TEST(Gates, DuringAMissionTheRadarIsNotAskedAndTheWindIsLeftAlone) {
    const std::vector<Call> run = inPhase(readTrace("mission"), "run");
    const std::vector<Call> wind = windCallsAfterStartUp(run);
    ASSERT_FALSE(wind.empty());
    EXPECT_EQ(wind.front().at, 8000); // the first pass after the mission
    EXPECT_EQ(wind.front().name, "setWindDirection");
    for (const Call& call : named(run, "isRadarHidden")) {
        EXPECT_GE(call.at, 8000);
    }
    for (const Call& call : named(run, "isMissionActive")) {
        EXPECT_EQ(call.result, call.at < 8000 ? "1" : "0");
    }
}

TEST(Gates, WhileTheRadarIsShownTheWindIsLeftAlone) {
    const std::vector<Call> run = inPhase(readTrace("radar"), "run");
    const std::vector<Call> wind = windCallsAfterStartUp(run);
    ASSERT_FALSE(wind.empty());
    EXPECT_EQ(wind.front().at, 8000);
    EXPECT_EQ(wind.front().name, "setWindDirection");
    const std::vector<Call> radar = named(run, "isRadarHidden");
    ASSERT_FALSE(radar.empty());
    for (const Call& call : radar) {
        EXPECT_EQ(call.result, call.at < 8000 ? "0" : "1");
    }
}

} // namespace
} // namespace tolvane::e2e
