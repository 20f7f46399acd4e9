// The three gates, evaluated in order and each only when the ones before passed, and the ramp
// back to the start-up speed when they stop holding.
#include "PluginRun.h"

#include <gtest/gtest.h>

#include <string>

using namespace controller_test;

namespace {

struct GateCase {
    const char* name;
    bool target;
    bool mission;
    bool radarShown;
    std::string settings;
    bool active;
    bool asksMission; // isMissionActive is called in a pass
    bool asksRadar;   // isRadarHidden is called in a pass
};

} // namespace

TEST(ControllerGatesTest, EachGateInOrder) {
    const GateCase cases[] = {
        {"no target", false, false, false, "", false, false, false},
        {"target only", true, false, false, "", true, true, true},
        {"mission", true, true, false, "", false, true, false},
        {"mission allowed", true, true, false, "AllowInMissions=1\n", true, true, true},
        {"radar shown", true, false, true, "", false, true, true},
        {"radar shown, allowed", true, false, true, "DisableWhenRadarIsVisible=0\n", true, true,
         true},
        {"mission and radar, both allowed", true, true, true,
         "AllowInMissions=1\nDisableWhenRadarIsVisible=0\n", true, true, true},
    };
    for (const GateCase& item : cases) {
        SCOPED_TRACE(item.name);
        Scenario scenario = standingScenario();
        scenario.settingsFile = std::string(calmSettings) + item.settings;
        if (!item.target) {
            scenario.targets.clear();
        }
        if (item.mission) {
            scenario.missions = {{0, 100'000}};
        }
        if (item.radarShown) {
            scenario.radarVisible = {{0, 100'000}};
        }
        PluginRun run(scenario);
        run.runUntil(3'000);

        const Millis firstPass = 1056;
        const std::size_t passes = run.natives(native_hash::isTargetPointSet).size();
        ASSERT_GT(passes, 50u);
        EXPECT_EQ(run.natives(native_hash::getPlayerCharacter, firstPass).size(), passes);
        EXPECT_EQ(run.natives(native_hash::isMissionActive).size(), item.asksMission ? passes : 0);
        EXPECT_EQ(run.natives(native_hash::isRadarHidden).size(), item.asksRadar ? passes : 0);
        // An active pass reads the wind and sets it; an inactive one leaves it alone.
        EXPECT_EQ(run.speedsSet(firstPass).size(), item.active ? passes : 0);
        EXPECT_EQ(run.natives(native_hash::hashName).size(), item.active ? passes : 0);
    }
}

TEST(ControllerGatesTest, DeactivationRampsBackToTheStartSpeedOnceThenLeavesTheWindAlone) {
    Scenario scenario = standingScenario();
    scenario.targets = {{0, 60'000, {0.0, 100.0}}, {150'000, std::nullopt, {100.0, 0.0}}};
    PluginRun run(scenario);
    run.runUntil(150'000);

    // At 60 s the wind stands at 15 between hints: the next pass ramps back to the 2.0 read
    // at start-up, in 26 steps, and touches no clock.
    const std::vector<float> back = run.speedsSet(60'000);
    ASSERT_EQ(back.size(), 26u);
    EXPECT_EQ(back.front(), 14.5f);
    EXPECT_EQ(back.back(), 2.0f);
    const Millis rampEnd = run.natives(native_hash::setWindSpeed, 60'000).back().at + 132;
    EXPECT_TRUE(run.natives(native_hash::setTimerB, 60'000).empty());
    EXPECT_TRUE(run.natives(native_hash::getWindSpeed, rampEnd).empty());
    EXPECT_GT(run.natives(native_hash::isTargetPointSet, rampEnd).size(), 2000u);

    // A new target activates the plugin again, and activation starts a hint.
    run.runUntil(152'000);
    const std::vector<float> again = run.speedsSet(150'000);
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(again.front(), 2.5f);
    EXPECT_EQ(floatArgument(run.natives(native_hash::setWindDirection, 150'000).at(0)), 270.0f);
}

TEST(ControllerGatesTest, AFailingGateDuringAHintRampsBackWithoutEndingTheHint) {
    Scenario scenario = standingScenario();
    scenario.radarVisible = {{21'000, 22'000}}; // while the activation hint holds 70
    PluginRun run(scenario);
    run.runUntil(60'000);

    // Down from 70 to the start speed of 2 (136 steps), then back up on reactivation.
    const std::vector<float> speeds = run.speedsSet(21'000);
    ASSERT_GT(speeds.size(), 136u);
    EXPECT_EQ(speeds[0], 69.5f);
    EXPECT_EQ(speeds[135], 2.0f);
    EXPECT_EQ(speeds[136], 2.5f);
}
