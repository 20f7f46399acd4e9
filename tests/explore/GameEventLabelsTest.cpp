// The labels the timeline and the chart give the game's own events, in real runs of the plugin:
// a target that starts a ramp, presses around a ramp and on long frames, the radar flickering
// inside a ramp, across its end and within one long frame; and after the script's end, when an
// exception escapes the start-up and when a plugin changed so returns although Enabled is on.
// Each case's labels are the ones a reader should find, the calls bear every one of them out,
// and any other label in its place is caught by the timeline-labels property.
#include "GameEvents.h"
#include "GameOps.h"
#include "LabelCheck.h"
#include "NativeHashes.h"
#include "PluginActivity.h"
#include "ScratchDirectory.h"
#include "ScriptHook.h"
#include "SimRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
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

using K = GameEventKind;
using U = Uptake;

// The plugin a case runs: the real one, or one changed so that its script ends early.
using PluginMaker = std::function<std::unique_ptr<tolvane::sim::PluginLoader>()>;

struct LabelCase {
    const char* name;
    Scenario scenario;
    std::vector<Expected> expected;
    PluginMaker plugin = linkedPlugin;
};

Scenario with(Scenario scenario, std::vector<Millis> presses,
              std::vector<tolvane::sim::Period> radar = {}) {
    scenario.revealHudPresses = std::move(presses);
    scenario.radarVisible = std::move(radar);
    return scenario;
}

// The plugin's start-up on frames of 100 ms: it waits 500 ms, sets the start-up speed 2 at 0.5 s,
// waits 500 ms more and reads the speed to return to at 1 s. A fault there lets the exception
// escape the start-up, and the script ends at 1 s; a plugin changed to return at the same point
// ends there too. After that: presses (two on one frame), a target, a mission, the radar, the
// fault's end and the game's own change of its wind.
Scenario endsAtOneSecond() {
    Scenario scenario = targetAtThreeSeconds();
    scenario.revealHudPresses = {2'950, 6'050, 6'060};
    scenario.missions = {{8'000, 9'000}};
    scenario.radarVisible = {{10'000, 11'000}};
    scenario.windChanges = {{20'000, 30.0f}};
    return scenario;
}

Scenario exceptionAtOneSecond() {
    Scenario scenario = endsAtOneSecond();
    scenario.faults = {{{900, 1'100}, tolvane::native_hash::getWindSpeed, "planted"}};
    return scenario;
}

// Every event of endsAtOneSecond() after the script's end.
const std::vector<Expected> afterOneSecond{
    {2'950, K::RevealPress, U::Unseen},   {3'000, K::TargetSet, U::Unseen},
    {6'050, K::RevealPress, U::Unseen},   {6'060, K::RevealPress, U::Unseen},
    {8'000, K::MissionBegins, U::Unseen}, {9'000, K::MissionEnds, U::Unseen},
    {10'000, K::RadarShown, U::Unseen},   {11'000, K::RadarHidden, U::Unseen},
    {20'000, K::WindSet, U::Unseen}};

// The fault's end too; its start, before the end, the restatement does not judge.
std::vector<Expected> withFaultsEnd(std::vector<Expected> expected) {
    expected.insert(expected.begin(), {1'100, K::FaultEnds, U::Unseen});
    return expected;
}

const hook::ModuleHandle changedModule =
    reinterpret_cast<hook::ModuleHandle>(std::uintptr_t{0x7FF6B0000000});

// The plugin's start-up up to the speed set at 0.5 s and the wait after it.
void startUpThenWait() {
    scriptWait(500);
    tolvane::setWindSpeed(2.0f);
    scriptWait(500);
}

// A script that returns at 1 s, Enabled on, after a last call of the game's.
void returnsAfterACall() {
    startUpThenWait();
    (void)tolvane::getWindSpeed();
}

// A script that returns at 1 s, Enabled on, as it is resumed: its last call is a wait.
void returnsOnResuming() {
    startUpThenWait();
}

// A plugin whose library entry registers `script` alone and removes it again.
class ChangedPlugin final : public tolvane::sim::PluginLoader {
  public:
    explicit ChangedPlugin(hook::ScriptFunction* script) : script_(script) {}
    tolvane::sim::PluginLoad load() override {
        scriptRegister(changedModule, script_);
        return {reinterpret_cast<std::uintptr_t>(changedModule), {}};
    }
    void unload() override { scriptUnregister(changedModule); }

  private:
    hook::ScriptFunction* script_;
};

PluginMaker changedPlugin(hook::ScriptFunction* script) {
    return [script] { return std::make_unique<ChangedPlugin>(script); };
}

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
    {"anExceptionEscapesTheStartUp", exceptionAtOneSecond(), withFaultsEnd(afterOneSecond)},
    {"theScriptReturnsAfterACallAlthoughEnabledIsOn", endsAtOneSecond(), afterOneSecond,
     changedPlugin(returnsAfterACall)},
    {"theScriptReturnsOnResumingAlthoughEnabledIsOn", endsAtOneSecond(), afterOneSecond,
     changedPlugin(returnsOnResuming)},
};

void PrintTo(const LabelCase& labelCase, std::ostream* out) {
    *out << labelCase.name;
}

// A case's run: its game events as tolvane-sim labels them, what the calls show of them, and
// when the script ended, as the run tells it and as the calls show it.
struct LabelledRun {
    std::vector<GameEvent> events;
    std::vector<tolvane::restatement::PressFacts> presses;
    std::vector<tolvane::restatement::GateFacts> gates;
    std::optional<Millis> scriptEnd;        // the calls'
    std::optional<ScriptEnd> toldScriptEnd; // the run's
};

LabelledRun labelledRun(const LabelCase& labelCase) {
    const ScratchDirectory scratch;
    GameEventFacts facts(labelCase.scenario);
    ActivityReader passes;
    RunPlan plan;
    plan.readers = {&facts, &passes};
    const RunRecord record =
        runPlugin(labelCase.scenario, plan, *labelCase.plugin(), std::filesystem::current_path());
    const PluginActivity activity = passes.finish(record.endedAt);
    return {gameEvents(*record.world, activity, labelCase.scenario.duration), facts.presses(),
            facts.gates(), facts.scriptEnd(record.endedAt), record.scriptEnd};
}

std::optional<tolvane::restatement::Violation> violationIn(const LabelledRun& run,
                                                           const std::vector<GameEvent>& events) {
    return checkLabels(events, run.presses, run.gates, run.scriptEnd);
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
    const LabelledRun run = labelledRun(GetParam());
    for (const Expected& expected : GetParam().expected) {
        const auto event =
            std::find_if(run.events.begin(), run.events.end(), [&expected](const GameEvent& at) {
                return at.at == expected.at && at.kind == expected.kind;
            });
        ASSERT_NE(event, run.events.end()) << expected.at << " ms" << described(run.events);
        EXPECT_EQ(event->uptake, expected.uptake) << gameEventText(*event);
        // Nothing after the script's end reached the plugin, and nothing before it is told so.
        const bool afterEnd = run.toldScriptEnd && event->at >= run.toldScriptEnd->at;
        EXPECT_EQ(gameEventText(*event).ends_with(", no effect: the script had ended"), afterEnd)
            << gameEventText(*event);
    }
    const std::optional<Violation> violation = violationIn(run, run.events);
    EXPECT_FALSE(violation) << violation->detail;
}

// The calls show the script's end where the run tells it: in the frame of the plugin's last
// call, or the frame that resumed it from its last wait; and no end when the script still waits.
TEST_P(GameEventLabelsTest, TheCallsShowTheScriptsEndWhereTheRunTellsIt) {
    const LabelledRun run = labelledRun(GetParam());
    ASSERT_EQ(run.scriptEnd.has_value(), run.toldScriptEnd.has_value());
    if (run.scriptEnd) {
        EXPECT_EQ(*run.scriptEnd, run.toldScriptEnd->at);
    }
}

// Every other label of a press, of a gate change the plugin took and of one undone before it
// could, contradicts the calls.
TEST_P(GameEventLabelsTest, AnyOtherLabelIsCaught) {
    const LabelledRun run = labelledRun(GetParam());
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
            EXPECT_TRUE(violationIn(run, relabelled)) << gameEventText(*event);
        }
    }
}

// The script's end is the reason only for events after it: given to any other event, or taken
// from one after it for another reason of no effect, it is caught.
TEST_P(GameEventLabelsTest, TheScriptsEndIsTheReasonForWhatFollowsItAlone) {
    const LabelledRun run = labelledRun(GetParam());
    for (std::size_t index = 0; index < run.events.size(); ++index) {
        std::vector<GameEvent> relabelled = run.events;
        GameEvent& event = relabelled[index];
        const bool saidEnded = event.uptake == U::Unseen && event.why == "the script had ended";
        event.uptake = U::Unseen;
        event.seenAt.reset();
        event.why = saidEnded ? "the plugin's last look found the gates so already"
                              : "the script had ended";
        EXPECT_TRUE(violationIn(run, relabelled)) << gameEventText(event);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameEventLabelsTest, ::testing::ValuesIn(labelCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
