// The game's own events judged against an activity made by hand: which the plugin saw at once,
// which late because a ramp held its pass, which it lost, and which had no effect.
#include "GameEvents.h"
#include "NativeHashes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace tolvane::simtool;
namespace hash = tolvane::native_hash;

namespace {

// A walk of a minute: a target set, cleared and set again, a long mission, a fault, presses.
tolvane::sim::Scenario minuteWithAMission() {
    tolvane::sim::Scenario scenario;
    scenario.duration = 60'000;
    scenario.route = {{0.0, 0.0}};
    scenario.targets = {{1'000, 25'000, {300.0, 400.0}}, {40'000, std::nullopt, {0.0, 500.0}}};
    scenario.missions = {{9'000, 50'000}};
    scenario.revealHudPresses = {4'000, 37'000, 55'000, 58'000};
    scenario.faults = {{{50'500, 51'000}, hash::readTimerA, "planted"}};
    return scenario;
}

// What the plugin did in it: a ramp up that held the pass until after the mission began, the ramp
// back, active again after the mission, a press seen, then unloaded.
PluginActivity itsActivity() {
    PluginActivity activity;
    activity.active = {{1'056, 19'041}, {50'033, 57'000}};
    activity.ramps = {{{1'056, 19'008}, 2.0f, 70.0f, 136, RampGoal::Hint, false},
                      {{19'041, 36'000}, 70.0f, 2.0f, 136, RampGoal::StartSpeed, false}};
    activity.events = {{0, EventKind::Attached, "plugin attached"},
                       {55'010, EventKind::RevealPressed, "reveal-HUD control pressed"},
                       {57'000, EventKind::Detached, "plugin detached"}};
    return activity;
}

struct Expected {
    Millis at;
    Uptake uptake;
    std::optional<Millis> seenAt;
    std::string why;
};

} // namespace

TEST(GameEvents, EachIsMarkedWithHowThePluginTookIt) {
    const tolvane::sim::GameWorld world(minuteWithAMission());
    const std::vector<GameEvent> events = gameEvents(world, itsActivity(), 60'000);
    const std::string rampHeld = "a ramp held the pass";
    const Expected expected[] = {
        {1'000, Uptake::Seen, {}, ""},            // target set
        {4'000, Uptake::Lost, {}, rampHeld},      // press during the ramp up
        {9'000, Uptake::Late, 19'008, rampHeld},  // mission begins during it
        {25'000, Uptake::Late, 36'000, rampHeld}, // target cleared during the ramp back
        {37'000,
         Uptake::Lost,
         {},
         "the plugin was inactive, and polls the control only when active"},
        {40'000, Uptake::Unseen, {}, "the plugin stays inactive: mission running"}, // target set
        {50'000, Uptake::Seen, {}, ""},                                             // mission ends
        {50'500, Uptake::Unseen, {}, "the plugin made no such call while it failed"},
        {51'000, Uptake::Seen, {}, ""}, // the fault ends
        {55'000, Uptake::Seen, {}, ""}, // press polled on its frame
        {58'000, Uptake::Lost, {}, "the plugin was not loaded"},
    };
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t index = 0; index < events.size(); ++index) {
        const GameEvent& event = events[index];
        const Expected& wanted = expected[index];
        EXPECT_EQ(event.at, wanted.at) << event.what;
        EXPECT_EQ(event.uptake, wanted.uptake) << event.what;
        EXPECT_EQ(event.seenAt, wanted.seenAt) << event.what;
        EXPECT_EQ(event.why, wanted.why) << event.what;
    }
}

TEST(GameEvents, TheTimelineTextSaysWhatHappenedAndWhy) {
    const tolvane::sim::GameWorld world(minuteWithAMission());
    const std::vector<GameEvent> events = gameEvents(world, itsActivity(), 60'000);
    ASSERT_EQ(events.size(), 11u);
    EXPECT_EQ(gameEventText(events[0]), "target set at (300.0, 400.0)");
    EXPECT_EQ(gameEventText(events[1]), "reveal-HUD press, lost: a ramp held the pass");
    EXPECT_EQ(gameEventText(events[2]),
              "mission begins, seen late at 19.008 s: a ramp held the pass");
    EXPECT_EQ(gameEventText(events[5]),
              "target set at (0.0, 500.0), no effect: the plugin stays inactive: mission running");
}

TEST(GameEvents, NoneAtOrAfterTheEnd) {
    const tolvane::sim::GameWorld world(minuteWithAMission());
    const std::vector<GameEvent> events = gameEvents(world, itsActivity(), 9'000);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events.back().at, 4'000);
}
