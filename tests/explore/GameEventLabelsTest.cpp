// The labels the timeline and the chart give the game's own events, in real runs of the plugin:
// a target that starts a ramp, presses around a ramp and on long frames, the radar flickering
// inside a ramp, across its end and within one long frame. Each case's labels are the ones a
// reader should find, the calls bear every one of them out, and any other label in its place is
// caught by the timeline-labels property.
#include "GameEvents.h"
#include "LabelCheck.h"
#include "PluginActivity.h"
#include "ScratchDirectory.h"
#include "SimRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace tolvane::outputs;
using namespace tolvane::run;
using tolvane::restatement::checkLabels;
using tolvane::restatement::GameEventFacts;
using tolvane::restatement::Violation;
using tolvane::sim::Millis;
using tolvane::sim::Scenario;

namespace {

// A target set at 3 s makes the plugin active: the activation hint ramps the wind from 2 to 17
// until 6 s, on frames of 100 ms.
Scenario targetAtThreeSeconds() {
    Scenario scenario;
    scenario.duration = 100'000;
    scenario.frameLength = 100;
    scenario.route = {{0.0, 0.0}};
    scenario.targets = {{3'000, std::nullopt, {500.0, 500.0}}};
    scenario.settingsFile = "HintWindSpeed=17\nHintDuration=3\nAutomaticTriggersInterval=400\n";
    return scenario;
}

// The same on frames of 33 ms with a hint speed of 70: the ramp up lasts until 20.955 s, and
// when the radar is still shown then, the ramp back until 38.940 s.
Scenario longRampUp() {
    Scenario scenario = targetAtThreeSeconds();
    scenario.duration = 60'000;
    scenario.frameLength = 33;
    scenario.settingsFile = "HintWindSpeed=70\nHintDuration=3\nAutomaticTriggersInterval=400\n";
    return scenario;
}

// Frames of 2.5 s from 40 s on.
Scenario longFramesFromForty() {
    Scenario scenario = targetAtThreeSeconds();
    scenario.frameChanges = {{40'000, 2'500}};
    return scenario;
}

struct Expected {
    Millis at;
    GameEventKind kind;
    Uptake uptake;
};

struct LabelCase {
    const char* name;
    Scenario scenario;
    std::vector<Expected> expected;
};

Scenario with(Scenario scenario, std::vector<Millis> presses,
              std::vector<tolvane::sim::Period> radar = {}) {
    scenario.revealHudPresses = std::move(presses);
    scenario.radarVisible = std::move(radar);
    return scenario;
}

using K = GameEventKind;
using U = Uptake;

const LabelCase labelCases[] = {
    {"aTargetThatStartsARampIsSeen", targetAtThreeSeconds(), {{3'000, K::TargetSet, U::Seen}}},
    // Just before the ramp the press falls on the activation's frame; two on the ramp's last
    // frame are one press, which no pass polls; the next frame's is polled.
    {"pressesJustBeforeAndJustAfterARamp",
     with(targetAtThreeSeconds(), {2'950, 5'950, 6'000, 6'050}),
     {{2'950, K::RevealPress, U::Seen},
      {5'950, K::RevealPress, U::Lost},
      {6'000, K::RevealPress, U::Merged},
      {6'050, K::RevealPress, U::Seen}}},
    {"pressesOnFramesOfTwoAndAHalfSeconds",
     with(longFramesFromForty(), {90'200, 90'300, 50'100}),
     {{50'100, K::RevealPress, U::Seen},
      {90'200, K::RevealPress, U::Seen},
      {90'300, K::RevealPress, U::Merged}}},
    {"theRadarShownAndHiddenInsideARamp",
     with(longRampUp(), {}, {{10'000, 20'000}}),
     {{10'000, K::RadarShown, U::Unseen}, {20'000, K::RadarHidden, U::Unseen}}},
    {"theRadarShownInsideARampAndHiddenAfterIt",
     with(longRampUp(), {}, {{10'000, 25'000}}),
     {{10'000, K::RadarShown, U::Late}, {25'000, K::RadarHidden, U::Late}}},
    // The second showing starts a ramp back that lasts to the run's end.
    {"theRadarShownAndHiddenWithinALongFrame",
     with(longFramesFromForty(), {}, {{50'100, 51'000}, {60'000, 70'000}}),
     {{50'100, K::RadarShown, U::Unseen},
      {51'000, K::RadarHidden, U::Unseen},
      {60'000, K::RadarShown, U::Seen},
      {70'000, K::RadarHidden, U::Unseen}}},
};

void PrintTo(const LabelCase& labelCase, std::ostream* out) {
    *out << labelCase.name;
}

// A case's run: its game events as tolvane-sim labels them, and what the calls show of them.
struct LabelledRun {
    std::vector<GameEvent> events;
    std::vector<tolvane::restatement::PressFacts> presses;
    std::vector<tolvane::restatement::GateFacts> gates;
};

LabelledRun labelledRun(const Scenario& scenario) {
    const ScratchDirectory scratch;
    GameEventFacts facts(scenario);
    ActivityReader passes;
    RunPlan plan;
    plan.readers = {&facts, &passes};
    const RunRecord record =
        runPlugin(scenario, plan, *linkedPlugin(), std::filesystem::current_path());
    const PluginActivity activity = passes.finish(record.endedAt);
    return {gameEvents(*record.world, activity, scenario.duration), facts.presses(), facts.gates()};
}

std::string described(const std::vector<GameEvent>& events) {
    std::string text;
    for (const GameEvent& event : events) {
        text += "\n  " + std::to_string(event.at) + " ms: " + gameEventText(event);
    }
    return text;
}

class GameEventLabelsTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(GameEventLabelsTest, EachEventIsLabelledAsTheCallsShow) {
    const LabelledRun run = labelledRun(GetParam().scenario);
    for (const Expected& expected : GetParam().expected) {
        const auto event =
            std::find_if(run.events.begin(), run.events.end(), [&expected](const GameEvent& at) {
                return at.at == expected.at && at.kind == expected.kind;
            });
        ASSERT_NE(event, run.events.end()) << expected.at << " ms" << described(run.events);
        EXPECT_EQ(event->uptake, expected.uptake) << gameEventText(*event);
    }
    const std::optional<Violation> violation = checkLabels(run.events, run.presses, run.gates);
    EXPECT_FALSE(violation) << violation->detail;
}

// Every other label of a press, of a gate change the plugin took and of one undone before it
// could, contradicts the calls.
TEST_P(GameEventLabelsTest, AnyOtherLabelIsCaught) {
    const LabelledRun run = labelledRun(GetParam().scenario);
    for (const Expected& expected : GetParam().expected) {
        for (const Uptake other : {U::Seen, U::Late, U::Lost, U::Merged, U::Unseen}) {
            if (other == expected.uptake) {
                continue;
            }
            std::vector<GameEvent> relabelled = run.events;
            const auto event = std::find_if(
                relabelled.begin(), relabelled.end(), [&expected](const GameEvent& at) {
                    return at.at == expected.at && at.kind == expected.kind;
                });
            ASSERT_NE(event, relabelled.end());
            event->uptake = other;
            event->seenAt = other == U::Late ? std::optional<Millis>(event->at) : std::nullopt;
            EXPECT_TRUE(checkLabels(relabelled, run.presses, run.gates)) << gameEventText(*event);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameEventLabelsTest, ::testing::ValuesIn(labelCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
