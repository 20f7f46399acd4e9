// The hint cycle of the walk: a target set at 2 s, the reveal-HUD control pressed at 34 s, the
// target cleared at 48 s; default speeds 15 and 70, hints of 5 s. The walk ends before an
// automatic hint falls due (40 s after a ramp; see VirtualTimeTest).
#include "RunOutputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tolvane::e2e {
namespace {

class Walk : public ::testing::Test {
  protected:
    void SetUp() override {
        trace = inPhase(readTrace("walk"), "run");
        ramps = findRamps(trace);
        ASSERT_EQ(ramps.size(), 4u);
    }

    // The calls strictly between two trace indexes (as trace.csv numbers them).
    std::vector<Call> between(std::size_t after, std::size_t before) const {
        std::vector<Call> calls;
        std::copy_if(trace.begin(), trace.end(), std::back_inserter(calls),
                     [&](const Call& call) { return call.index > after && call.index < before; });
        return calls;
    }

    std::vector<Call> trace;
    std::vector<Ramp> ramps;
};

TEST_F(Walk, ActivationRampsFromTwoToTheHintSpeedInHalfStepsEveryHundredMilliseconds) {
    EXPECT_EQ(ramps[0].startAt, 2000);
    EXPECT_EQ(ramps[0].speeds, stepsOfHalf(2.0, 70.0));
    EXPECT_TRUE(ramps[0].evenlyTimed);
}

TEST_F(Walk, TheHintHoldsSeventyForFiveSecondsThenRampsDownToTheNormalSpeed) {
    const std::vector<Call> held = between(ramps[0].lastIndex, ramps[1].firstIndex);
    ASSERT_FALSE(held.empty());
    // The ramp's end restarts the hint clock.
    EXPECT_EQ(held.front().name, "setTimerB");
    for (const Call& set : named(held, "setWindSpeed")) {
        EXPECT_EQ(firstArgument(set), 70.0);
    }
    const std::vector<Call> timerReads = named(held, "readTimerB");
    ASSERT_GE(timerReads.size(), 2u);
    for (std::size_t index = 0; index + 1 < timerReads.size(); ++index) {
        EXPECT_LE(resultNumber(timerReads[index]), 5000.0);
    }
    EXPECT_GT(resultNumber(timerReads.back()), 5000.0);

    EXPECT_EQ(ramps[1].speeds, stepsOfHalf(70.0, 15.0));
    EXPECT_TRUE(ramps[1].evenlyTimed);
}

TEST_F(Walk, BetweenHintsEveryPassSetsTheNormalSpeedDirectly) {
    const std::vector<Call> calm = between(ramps[1].lastIndex, ramps[2].firstIndex);
    const std::vector<Call> sets = named(calm, "setWindSpeed");
    ASSERT_GT(sets.size(), 100u);
    for (const Call& set : sets) {
        EXPECT_EQ(firstArgument(set), 15.0);
    }
    // One set per pass, and no ramp: the pass that ended the ramp down only restarted the clocks.
    EXPECT_EQ(named(calm, "scriptWait").size(), sets.size() + 1);
    // No hint runs until the pass that sees the control pressed and starts the next ramp.
    for (const Call& read : named(calm, "readTimerB")) {
        EXPECT_EQ(read.at, ramps[2].startAt);
    }
}

TEST_F(Walk, TheRevealHudControlStartsAHintThatRampsUpOnTheSamePass) {
    std::vector<Call> presses;
    for (const Call& poll : named(trace, "isControlJustPressed")) {
        if (poll.result == "1") {
            presses.push_back(poll);
        }
    }
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].at, 34000);
    EXPECT_EQ(ramps[2].startAt, 34000);
    const std::vector<Call> start = between(presses[0].index, ramps[2].firstIndex);
    ASSERT_FALSE(named(start, "setTimerB").empty());
    EXPECT_EQ(ramps[2].speeds, stepsOfHalf(15.0, 70.0));
    EXPECT_TRUE(ramps[2].evenlyTimed);
}

TEST_F(Walk, ClearingTheTargetRampsBackToTheStartUpSpeedAndLeavesTheWindAlone) {
    EXPECT_EQ(ramps[3].startAt, 48000);
    EXPECT_EQ(ramps[3].speeds, stepsOfHalf(70.0, 2.0));
    EXPECT_TRUE(ramps[3].evenlyTimed);
    const std::vector<Call> after = between(ramps[3].lastIndex, trace.back().index + 1);
    EXPECT_TRUE(named(after, "setWindSpeed").empty());
    EXPECT_TRUE(named(after, "setWindDirection").empty());
    ASSERT_FALSE(named(after, "isTargetPointSet").empty());
}

TEST_F(Walk, TheWindIsAimedFromThePlayerAlongTheWayToTheTargetAtMostEveryHalfSecond) {
    const std::vector<Call> aims = named(trace, "setWindDirection");
    ASSERT_GE(aims.size(), 3u);
    EXPECT_EQ(aims.front().at, 2000); // on the activation pass, before its ramp
    for (std::size_t index = 0; index < aims.size(); ++index) {
        // The player stands at (0, 0), the target lies at (100, 100).
        EXPECT_NEAR(firstArgument(aims[index]), 225.0, 0.01);
        EXPECT_EQ(trace[aims[index].index + 1 - trace.front().index].name, "setTimerA");
        if (index > 0) {
            EXPECT_GT(aims[index].at - aims[index - 1].at, 500);
        }
    }
}

} // namespace
} // namespace tolvane::e2e
