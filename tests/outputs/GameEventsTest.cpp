// The game's own events judged against an activity made by hand: which the plugin saw at once,
// which late because a ramp held its pass, which it lost, and which had no effect.
#include "GameEvents.h"
#include "NativeHashes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace tolvane::outputs;
using namespace tolvane::run;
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

// What the plugin did in it, its passes on frames of 33 ms: the start-up's end and a ramp up that
// held the pass until after the mission began, the ramp back, active again after the mission, a
// press seen on its frame, then unloaded.
PluginActivity itsActivity() {
    PluginActivity activity;
    activity.active = {{1'056, 19'041}, {50'033, 57'000}};
    activity.ramps = {{{1'056, 19'008}, 2.0f, 70.0f, 136, RampGoal::Hint, false},
                      {{19'041, 36'000}, 70.0f, 2.0f, 136, RampGoal::StartSpeed, false}};
    activity.events = {{0, EventKind::Attached, "plugin attached"},
                       {1'056, EventKind::StartSpeedRead, "start-up reads the speed"},
                       {55'011, EventKind::RevealPressed, "reveal-HUD control pressed"},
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

namespace {

struct FrameCase {
    const char* name;
    Millis frameLength;
    std::vector<tolvane::sim::FrameChange> changes;
    Millis at;
    Millis startOf;   // the frame `at` falls in
    Millis firstFrom; // the first frame at or after `at`
    Millis after;     // the frame after the one `at` falls in
};

const FrameCase frameCases[] = {
    {"steadyFramesOnAFrameStart", 33, {}, 990, 990, 990, 1'023},
    {"steadyFramesBetweenTwoStarts", 33, {}, 1'000, 990, 1'023, 1'023},
    // A change counts from the first frame that starts at or after it.
    {"aChangeBetweenTwoStarts", 33, {{1'000, 250}}, 1'100, 1'023, 1'273, 1'273},
    {"longFramesFromAChangeOnAStart", 100, {{40'000, 2'500}}, 90'200, 90'000, 92'500, 92'500},
    {"theLatestOfTwoChangesDueOnOneFrame",
     100,
     {{1'010, 7}, {1'050, 300}},
     1'150,
     1'100,
     1'400,
     1'400},
    {"changesListedOutOfOrder", 100, {{2'000, 50}, {1'000, 500}}, 1'700, 1'500, 2'000, 2'000},
};

class FrameClockTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameClockTest, FramesStartAsTheGameStartsThem) {
    tolvane::sim::Scenario scenario;
    scenario.frameLength = GetParam().frameLength;
    scenario.frameChanges = GetParam().changes;
    const FrameClock frames(scenario);
    EXPECT_EQ(frames.startOf(GetParam().at), GetParam().startOf);
    EXPECT_EQ(frames.firstFrom(GetParam().at), GetParam().firstFrom);
    EXPECT_EQ(frames.after(GetParam().at), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameClockTest, ::testing::ValuesIn(frameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Frames of 2.5 s from 40 s; the plugin active throughout, a ramp from 60 s to 70 s.
tolvane::sim::Scenario longFrames() {
    tolvane::sim::Scenario scenario;
    scenario.duration = 120'000;
    scenario.frameLength = 100;
    scenario.frameChanges = {{40'000, 2'500}};
    scenario.route = {{0.0, 0.0}};
    scenario.targets = {{1'000, std::nullopt, {300.0, 400.0}}};
    return scenario;
}

PluginActivity activeWithARamp(std::vector<Event> pressesSeen) {
    PluginActivity activity;
    activity.active = {{1'000, 120'000}};
    activity.ramps = {{{60'000, 70'000}, 2.0f, 20.0f, 36, RampGoal::Hint, false}};
    activity.events = {{0, EventKind::Attached, "plugin attached"},
                       {1'000, EventKind::StartSpeedRead, "start-up reads the speed"}};
    activity.events.insert(activity.events.end(), pressesSeen.begin(), pressesSeen.end());
    return activity;
}

} // namespace

// Two presses on one long frame are one press to the game: the first is seen, the second merged
// with it; a press polled more than a second after it is still seen.
TEST(GameEvents, PressesOnALongFrameAreSeenOrMerged) {
    tolvane::sim::Scenario scenario = longFrames();
    scenario.revealHudPresses = {90'300, 90'200, 50'100};
    const tolvane::sim::GameWorld world(scenario);
    const std::vector<GameEvent> events =
        gameEvents(world,
                   activeWithARamp({{52'500, EventKind::RevealPressed, "pressed"},
                                    {92'500, EventKind::RevealPressed, "pressed"}}),
                   120'000);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].at, 50'100);
    EXPECT_EQ(events[1].uptake, Uptake::Seen);
    EXPECT_EQ(events[2].at, 90'200);
    EXPECT_EQ(events[2].uptake, Uptake::Seen);
    EXPECT_EQ(events[3].at, 90'300);
    EXPECT_EQ(gameEventText(events[3]), "reveal-HUD press, merged: one press with the one at "
                                        "90.200 s, both on the frame at 92.500 s");
}

// The radar shown and hidden again before the plugin reads the gates: neither has an effect,
// within one long frame as within one ramp; shown again before the ramp's end, the last showing
// is seen late.
TEST(GameEvents, AGateUndoneBeforeTheNextReadHasNoEffect) {
    tolvane::sim::Scenario scenario = longFrames();
    scenario.radarVisible = {{50'100, 51'000}, {62'000, 66'000}, {68'000, 75'000}};
    const tolvane::sim::GameWorld world(scenario);
    const std::vector<GameEvent> events = gameEvents(world, activeWithARamp({}), 120'000);
    ASSERT_EQ(events.size(), 7u);
    const std::string undone = ", no effect: radar hidden at ";
    EXPECT_EQ(gameEventText(events[1]),
              "radar shown" + undone + "51.000 s, before the plugin read the gates");
    EXPECT_EQ(gameEventText(events[2]),
              "radar hidden, no effect: the plugin never saw the radar shown at 50.100 s");
    EXPECT_EQ(gameEventText(events[3]),
              "radar shown" + undone + "66.000 s, before the plugin read the gates");
    EXPECT_EQ(gameEventText(events[4]), "radar hidden, no effect: radar shown at 68.000 s, before "
                                        "the plugin read the gates");
    EXPECT_EQ(gameEventText(events[5]), "radar shown, seen late at 70.000 s: a ramp held the pass");
    EXPECT_EQ(events[6].at, 75'000);
    EXPECT_EQ(events[6].uptake, Uptake::Seen);
}

// The game's own wind change is written on the frame that applies it; one during a ramp is seen
// when the ramp ends, and one during a ramp that was cut off, never.
TEST(GameEvents, TheGamesWindChangeIsOnItsFrameAndSeenOnlyAfterARampEnds) {
    tolvane::sim::Scenario scenario = longFrames();
    scenario.windChanges = {{30'010, 40.0f}, {65'000, 30.0f}, {100'100, 16.5f}};
    const tolvane::sim::GameWorld world(scenario);
    PluginActivity activity = activeWithARamp({});
    activity.ramps.push_back({{95'000, 120'000}, 15.0f, 25.0f, 20, RampGoal::Hint, true});
    const std::vector<GameEvent> events = gameEvents(world, activity, 120'000);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].at, 30'100); // frames of 100 ms until 40 s
    EXPECT_EQ(gameEventText(events[1]), "the game sets the wind speed to 40.000");
    EXPECT_EQ(events[1].speed, 40.0f);
    EXPECT_EQ(events[2].at, 65'000);
    EXPECT_EQ(
        gameEventText(events[2]),
        "the game sets the wind speed to 30.000, seen late at 70.000 s: a ramp held the pass");
    EXPECT_EQ(events[3].at, 102'500); // frames of 2.5 s from 40 s
    EXPECT_EQ(gameEventText(events[3]), "the game sets the wind speed to 16.500, no effect: a "
                                        "ramp held the pass until it was cut off");
}

// After the script's end nothing the game does reaches the plugin: no event had an effect, a
// press neither, and a gate change just before the end had none either when the plugin
// never read the gates after it.
TEST(GameEvents, AfterTheScriptsEndNoneHadAnEffect) {
    tolvane::sim::Scenario scenario = longFrames();
    scenario.revealHudPresses = {90'000};
    scenario.missions = {{79'950, 95'000}};
    scenario.faults = {{{91'000, 92'000}, hash::readTimerA, "planted"}};
    const tolvane::sim::GameWorld world(scenario);
    PluginActivity activity = activeWithARamp({});
    activity.active = {{1'000, 80'000}};
    activity.scriptEnd = ScriptEnd{80'000, ScriptEndCause::ExceptionEscaped, "escaped"};
    const std::vector<GameEvent> events = gameEvents(world, activity, 120'000);
    ASSERT_EQ(events.size(), 6u);
    const std::string ended = "the script had ended";
    EXPECT_EQ(gameEventText(events[1]), "mission begins, no effect: the script ended at 80.000 s, "
                                        "before the plugin read the gates");
    EXPECT_EQ(gameEventText(events[2]), "reveal-HUD press, no effect: " + ended);
    EXPECT_EQ(events[3].uptake, Uptake::Unseen); // the fault starts
    EXPECT_EQ(events[3].why, ended);
    EXPECT_EQ(events[4].why, ended); // the fault ends
    EXPECT_EQ(gameEventText(events[5]), "mission ends, no effect: " + ended);
}
