// tolvane-sim's parts on the default walk: the shipped scenario files, what the timeline reads
// from the real plugin's hook calls, the files it writes and its command line.
#include "ActivityPrinters.h"
#include "FileBytes.h"
#include "GameEvents.h"
#include "Lifecycle.h"
#include "LifecycleCsv.h"
#include "NativeHashes.h"
#include "PluginActivity.h"
#include "ScenarioFile.h"
#include "ScratchDirectory.h"
#include "SimOptions.h"
#include "SimPrinters.h"
#include "SimRun.h"
#include "SvgChart.h"
#include "TextFormat.h"
#include "Timeline.h"
#include "TraceCsv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace tolvane::outputs;
using namespace tolvane::run;
using namespace tolvane::sim_tool;
using tolvane::sim::Scenario;

namespace {

// Runs the real plugin through the default walk once and checks what is derived from that run:
// ramps and hints read from its hook calls, the game's events, the timeline, the chart and the
// trace file. The fixture builds these in order, each from the ones before, and its tests share
// them through static pointers. The remaining tests need no run: they read the shipped scenarios,
// parse command lines, and hand made-up call records to the lifecycle check and the trace writer.
const std::filesystem::path scenarios{TOLVANE_SIM_SCENARIOS};

// One run of the default walk, shared by the tests that only read it.
class DefaultWalk : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Comes first, because the run and its trace are written to relative paths, and stays
        // until the suite ends, because a later test reads run/trace.csv back.
        scratch = new ScratchDirectory;
        ActivityReader passes;
        TraceCsvWriter trace("run/trace.csv");
        RunPlan plan;
        // Both readers follow the same run, so the activity and the trace describe the same calls.
        // The plan holds only their addresses, so they must outlive runPlugin.
        plan.readers = {&passes, &trace};
        record =
            new RunRecord(runPlugin(tolvane::sim::defaultScenario(), plan, *linkedPlugin(), "run"));
        // The trace is finished before a test reads it, and a write that failed during the run
        // comes out here as an exception.
        trace.finish();
        // The reader is closed with the time the run ended, while the events and rows below go up
        // to the scenario's duration. The two need not agree: the trace shows the unload at
        // 600.006 s.
        activity = new PluginActivity(passes.finish(record->endedAt));
        const Millis end = record->world->scenario().duration;
        // The activity has to be ready before the events, and the events before the timeline, as
        // each is an argument of the next step.
        game = new std::vector<GameEvent>(gameEvents(*record->world, *activity, end));
        rows = new std::vector<TimelineRow>(buildTimeline(*activity, *record->world, *game, end));
    }
    // Frees everything in the reverse of the order it was made, the scratch directory last.
    static void TearDownTestSuite() {
        delete rows;
        delete game;
        delete activity;
        delete record;
        delete scratch;
    }

    // Keeps the order of activity->ramps, which the tests rely on when they take back[0], back[1]
    // and back[2] for successive events.
    static std::vector<RampSpan> rampsTo(RampGoal goal) {
        std::vector<RampSpan> found;
        std::copy_if(activity->ramps.begin(), activity->ramps.end(), std::back_inserter(found),
                     [goal](const RampSpan& ramp) { return ramp.goal == goal; });
        return found;
    }
    // Needs a time that has a row, and gives the first if several share it. The callers pass whole
    // seconds within the walk, and a test below checks that each of these has a row.
    static const TimelineRow& rowAt(Millis at) {
        return *std::find_if(rows->begin(), rows->end(),
                             [at](const TimelineRow& row) { return row.at == at; });
    }

    // Pointers rather than objects, so that the run is made when the suite starts and not while
    // the program's static data is set up. Tests must leave what they point to unchanged, or the
    // result of one would depend on another.
    static inline ScratchDirectory* scratch = nullptr;
    static inline RunRecord* record = nullptr;
    static inline PluginActivity* activity = nullptr;
    static inline std::vector<GameEvent>* game = nullptr;
    static inline std::vector<TimelineRow>* rows = nullptr;
};

} // namespace

TEST(ScenarioFiles, DefaultFileIsTheBuiltInDefault) {
    const tolvane::sim::ScenarioReading reading =
        tolvane::run::readScenarioFile(scenarios / "default.json");
    EXPECT_TRUE(reading.errors.empty());
    // The built-in default and the file must be changed together, since any difference between
    // them fails here.
    EXPECT_EQ(reading.scenario, tolvane::sim::defaultScenario());
}

TEST(ScenarioFiles, EveryShippedScenarioParsesWithoutWarnings) {
    // The names are written out, so a further scenario is checked once it is added to this list.
    for (const char* name :
         {"default.json", "press-during-hint.json", "mission-and-radar.json", "ride.json"}) {
        const tolvane::sim::ScenarioReading reading =
            tolvane::run::readScenarioFile(scenarios / name);
        EXPECT_EQ(reading.errors.size(), 0u) << name;
        EXPECT_EQ(scenarioWarnings(reading.scenario).size(), 0u) << name;
    }
}

TEST_F(DefaultWalk, TheScriptIsStillRunningAtTheEndAndTheHostSawNoMisuse) {
    // Waiting at the end means the script was still in its loop, neither returned nor stopped by
    // an error.
    EXPECT_EQ(record->stateAtEnd, tolvane::sim::ScriptState::Waiting);
    EXPECT_TRUE(record->cycles.back().hostErrors.empty());
    EXPECT_TRUE(lifecycleProblems(record->cycles.back()).empty());
    EXPECT_TRUE(record->settings.enabled);
}

TEST_F(DefaultWalk, TheActivationHintRampsFromTheStartSpeedToTheHintSpeedAndBackToNormal) {
    // Asserted, not merely expected, because ramps[0] and ramps[1] are used below.
    ASSERT_GE(activity->ramps.size(), 2u);
    ASSERT_TRUE(activity->startSpeed);
    EXPECT_EQ(*activity->startSpeed, 2.0f);
    const RampSpan& up = activity->ramps[0];
    EXPECT_EQ(up.goal, RampGoal::Hint);
    EXPECT_EQ(up.fromSpeed, 2.0f);
    EXPECT_EQ(up.toSpeed, 70.0f);
    // From 2 to 70 is 68, and 68 over 136 steps is 0.5 a step. A change of the step size or of
    // either speed changes this count.
    EXPECT_EQ(up.steps, 136);
    // The target is set at 5 s, as the timeline test shows, and the hint may not start before it.
    EXPECT_GE(up.when.from, 5'000);
    const RampSpan& down = activity->ramps[1];
    EXPECT_EQ(down.goal, RampGoal::Normal);
    EXPECT_EQ(down.toSpeed, 15.0f);
    ASSERT_FALSE(activity->hints.empty());
    EXPECT_EQ(activity->hints[0].cause, HintCause::Activation);
}

TEST_F(DefaultWalk, TheAutomaticHintComesFortySecondsAfterTheRampDown) {
    ASSERT_GE(activity->hints.size(), 2u);
    const HintSpan& automatic = activity->hints[1];
    EXPECT_EQ(automatic.cause, HintCause::Automatic);
    // The stopwatch counts whole seconds: more than 39 and at most 40 s, plus one frame.
    const Millis after = automatic.when.from - activity->ramps[1].when.to;
    // Measured from the end of the ramp down, not from the start of the hint before it. A count of
    // whole seconds can reach 40 up to a second early, which is why anything above 39 s passes.
    EXPECT_GT(after, 39'000);
    EXPECT_LE(after, 40'000 + 33);
    // Either of two sampled seconds will do, so the test holds that the rows show the hint without
    // fixing its exact span.
    EXPECT_TRUE(rowAt(90'000).hint || rowAt(95'000).hint);
}

TEST_F(DefaultWalk, TheRevealPressStartsAHintOnItsFrame) {
    // Looks the hint up by its cause, not by its place in the list, so another automatic hint
    // before the press would not upset the test.
    const auto press =
        std::find_if(activity->hints.begin(), activity->hints.end(),
                     [](const HintSpan& hint) { return hint.cause == HintCause::Press; });
    ASSERT_TRUE(press != activity->hints.end()) << "no hint of a press";
    EXPECT_GE(press->when.from, 120'000);
    // The press is at 120 s and 33 ms is one frame, so the hint has to start on the first frame
    // that can see it; 120,033 would already be too late.
    EXPECT_LT(press->when.from, 120'000 + 33);
}

TEST_F(DefaultWalk, MissionRadarAndClearedTargetEachRampBackToTheStartSpeed) {
    const std::vector<RampSpan> back = rampsTo(RampGoal::StartSpeed);
    // Exactly three: a further ramp back would mean that the plugin left its active state without
    // one of the three causes.
    ASSERT_EQ(back.size(), 3u);
    // The mission begins during a ramp, which holds the pass: the ramp back follows it.
    EXPECT_GT(back[0].when.from, 200'000);
    // The bound is wide because the start depends on how much of the running ramp is left when the
    // mission begins at 200 s. The radar at 320 s and the cleared target at 540 s meet no such
    // ramp and must be answered within a frame.
    EXPECT_LT(back[0].when.from, 215'000);
    EXPECT_GE(back[1].when.from, 320'000);
    EXPECT_LT(back[1].when.from, 320'000 + 33);
    EXPECT_GE(back[2].when.from, 540'000);
    EXPECT_LT(back[2].when.from, 540'000 + 33);
    for (const RampSpan& ramp : back) {
        EXPECT_EQ(ramp.toSpeed, *activity->startSpeed);
    }
    // Asked of the world after the run, so it also shows that nothing changed the wind again after
    // the last ramp back.
    EXPECT_EQ(record->world->windSpeed(), *activity->startSpeed);
    // By 560 s the ramp that followed the cleared target at 540 s is over, so the row shows the
    // plugin inactive and the speed fully back at 2.
    EXPECT_FALSE(rowAt(560'000).active);
    EXPECT_EQ(rowAt(560'000).windSpeed, 2.0f);
}

TEST_F(DefaultWalk, TheTimelineHasARowEachSecondAndTheWindHeadingFollowsTheBearing) {
    // Both ends count, so this looks for 601 rows. Rows between the seconds are allowed, which is
    // why each time is searched for instead of being taken by index.
    for (Millis at = 0; at <= 600'000; at += 1000) {
        ASSERT_TRUE(std::any_of(rows->begin(), rows->end(), [at](const TimelineRow& row) {
            return row.at == at;
        })) << at;
    }
    // At 60 s the activation hint is over and the automatic one has not begun, so the wind has its
    // normal speed of 15.
    const TimelineRow& walking = rowAt(60'000);
    EXPECT_TRUE(walking.active);
    EXPECT_EQ(walking.windSpeed, 15.0f);
    ASSERT_TRUE(walking.trueBearing);
    // A plain difference that does not wrap at a full turn, so it suits a row whose bearing is not
    // close to north.
    EXPECT_NEAR(walking.windHeading, *walking.trueBearing, 1.5);
    // With the target cleared there is nothing to take a bearing to, and the value is absent
    // instead of 0.
    EXPECT_FALSE(rowAt(560'000).trueBearing);
}

TEST_F(DefaultWalk, TheTimelineCsvHasFixedColumnsAndPrecision) {
    const std::string csv = timelineCsv(*rows);
    EXPECT_TRUE(csv.starts_with(
        "time_s,active,hint,ramp,wind_speed,wind_heading,true_bearing,game_event,event\n"
        "0.000,0,0,-,4.000,90.000,-,,plugin attached: script registered; keyboard handler "
        "registered\n"));
    // The leading LF ties the match to the start of a row; without it "60.000,1" would also be
    // found inside "160.000,1".
    EXPECT_NE(csv.find("\n60.000,1,0,-,15.000,"), std::string::npos);
    // The press fills the game's column and leaves the plugin's empty, since the plugin's answer
    // comes on a later row.
    EXPECT_NE(csv.find(",reveal-HUD press,\n"), std::string::npos);
}

// The game's events at their own times, beside the plugin's reactions: the mission that began
// during a ramp is marked as seen when the ramp ended, and the plugin's reaction comes then.
TEST_F(DefaultWalk, TheTimelineShowsTheGamesEventsAtTheirTimesAndWhichWereSeenLate) {
    EXPECT_EQ(rowAt(5'000).game, "target set at (700.0, 700.0)");
    EXPECT_EQ(rowAt(120'000).game, "reveal-HUD press");
    // The row stands at the time the mission began, while its text tells when the plugin could
    // first see it. Only "20" is fixed here; the exact second is compared with the ramp's end
    // below.
    const std::string late = rowAt(200'000).game;
    EXPECT_TRUE(late.starts_with("mission begins, seen late at 20")) << late;
    EXPECT_TRUE(late.ends_with(" s: a ramp held the pass")) << late;
    const auto ramp =
        std::find_if(activity->ramps.begin(), activity->ramps.end(), [](const RampSpan& span) {
            // Finds the ramp under way at 200 s. The end is exclusive, so a ramp that ended at
            // that very moment would not count as holding the pass.
            return span.when.from <= 200'000 && 200'000 < span.when.to;
        });
    ASSERT_NE(ramp, activity->ramps.end());
    EXPECT_NE(late.find(tolvane::text::seconds(ramp->when.to)), std::string::npos) << late;
    const auto reaction = std::find_if(rows->begin(), rows->end(), [](const TimelineRow& row) {
        // Strictly later than 200 s, so the mission's own row cannot be taken for the plugin's
        // reaction to it.
        return row.at > 200'000 && row.what.starts_with("plugin inactive: mission running");
    });
    ASSERT_NE(reaction, rows->end());
    EXPECT_GE(reaction->at, ramp->when.to);
    EXPECT_EQ(rowAt(540'000).game, "target cleared");
}

// The README's example rows are rows of the default walk's timeline as it prints them, each
// whole or cut short where it ends in "...".
TEST_F(DefaultWalk, TheReadmesExampleRowsAreTheTimelines) {
    const std::string readme = tolvane::readFileBytes(TOLVANE_README).value_or("");
    // Must equal the heading in the README to the space, as it is how the example is found.
    const std::string header =
        "  time s  active  hint  ramp        wind  heading  bearing  what happened\n";
    const std::size_t start = readme.find("```\n" + header);
    ASSERT_NE(start, std::string::npos) << "no example of the timeline in the README";
    // The search starts 3 characters on, past the opening fence, which would otherwise be found
    // again as the closing one.
    const std::size_t end = readme.find("```", start + 3);
    std::ostringstream printed;
    writeTimelineText(printed, *rows);
    const std::string timeline = printed.str();
    std::istringstream example(
        readme.substr(start + 4 + header.size(), end - start - 4 - header.size()));
    std::size_t shown = 0;
    for (std::string row; std::getline(example, row); ++shown) {
        // A row ending in "..." has to match from the start of a line up to the dots; any other
        // has to match a whole line, hence the LF on both sides.
        const std::string line =
            row.ends_with("...") ? "\n" + row.substr(0, row.size() - 3) : "\n" + row + "\n";
        EXPECT_NE(timeline.find(line), std::string::npos) << "not a row of the timeline: " << row;
    }
    // Guards against an example with hardly any rows, for which the loop would pass without
    // comparing much.
    EXPECT_GT(shown, 5u);
}

TEST_F(DefaultWalk, TheTraceNamesEveryGameFunctionAndHidesTextAddresses) {
    const std::string csv = tolvane::readFileBytes("run/trace.csv").value_or("");
    // Fixes the order of a load: the script, then the keyboard handler, and only then the script's
    // first wait in the run phase.
    EXPECT_TRUE(csv.starts_with(std::string(traceCsvHeader) +
                                "0.000,load,scriptRegister,,,,,,\n"
                                "0.000,load,keyboardHandlerRegister,,,,,,\n"
                                "0.000,run,scriptWait,,,500,,,\n"));
    EXPECT_TRUE(csv.ends_with("599.973,run,scriptWait,,,0,,,\n"
                              "600.006,unload,scriptUnregister,,,,,,\n"
                              "600.006,unload,keyboardHandlerUnregister,,,,,,\n"));
    // The argument word holds the bits of the float 70, 0x428C0000, with zeros above them, and the
    // meaning column gives the same value in plain figures.
    EXPECT_NE(csv.find(",nativeCall,setWindSpeed,0xD00C2D82DC04A99F,0x00000000428C0000,,"
                       "speed 70.000,\n"),
              std::string::npos);
    // A text argument is an address that can differ from run to run, so a fixed word is written in
    // its place and traces stay comparable.
    EXPECT_NE(csv.find(",hashName,0xFD340785ADF8CFB7,text-pointer,"), std::string::npos);
    // A function without a catalogue entry is written as "unknown", so this fails as soon as the
    // plugin calls one that the catalogue lacks.
    EXPECT_EQ(csv.find(",unknown,"), std::string::npos);
}

TEST_F(DefaultWalk, TheChartLabelsTheHintsRampsAndGates) {
    const std::string svg = windChart(*activity, *record->world, *game, record->settings, 600'000);
    // The angle brackets in some labels make the match cover an element's whole text, so "to speed
    // 15" is not found inside a longer label.
    for (const char* label :
         {"activation hint", "automatic hint", "press hint", ">to speed 70<", ">to speed 15<",
          ">back to speed 2<", "mission", "radar", "no target", "true bearing"}) {
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    }
    EXPECT_EQ(svg.find("<script"), std::string::npos);
}

TEST(SimCommandLine, ReadsAScenarioAFolderAndQuiet) {
    const std::vector<std::string> arguments{"walk.json", "--out", "here", "--quiet"};
    const Command command = parseCommand(arguments);
    // get_if gives null when the command is something else, such as a UsageError, so each test
    // asserts the pointer before using it.
    const auto* options = std::get_if<RunOptions>(&command);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->scenario, std::filesystem::path("walk.json"));
    EXPECT_EQ(options->out, std::filesystem::path("here"));
    EXPECT_TRUE(options->quiet);
    // The trace is on unless --no-trace is given.
    EXPECT_TRUE(options->trace);
}

TEST(SimCommandLine, LeavesTheTraceOutOnRequest) {
    const std::vector<std::string> arguments{"--no-trace", "walk.json"};
    const Command command = parseCommand(arguments);
    const auto* options = std::get_if<RunOptions>(&command);
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->trace);
    EXPECT_EQ(options->scenario, std::filesystem::path("walk.json"));
}

TEST(SimCommandLine, RunsTheDefaultIntoItsOwnFolderWithoutArguments) {
    const Command command = parseCommand({});
    const auto* options = std::get_if<RunOptions>(&command);
    ASSERT_NE(options, nullptr);
    // No scenario on the command line leaves this empty, which is different from an empty path.
    EXPECT_FALSE(options->scenario);
    EXPECT_EQ(options->out, std::filesystem::path("tolvane-sim-out"));
}

// A path from the root is a scenario on every system, though CLI11 would take "/walk.json" for
// an option on Windows unless told otherwise.
TEST(SimCommandLine, ReadsThePluginSettingsCyclesAndUnloadTime) {
    const std::vector<std::string> arguments{"--plugin",    "Tolvane.asi", "--settings",
                                             "my.ini",      "--cycles",    "3",
                                             "--unload-at", "2.5",         "/runs/walk.json"};
    const Command command = parseCommand(arguments);
    const auto* options = std::get_if<RunOptions>(&command);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->plugin, std::filesystem::path("Tolvane.asi"));
    EXPECT_EQ(options->settings, std::filesystem::path("my.ini"));
    EXPECT_EQ(options->cycles, 3);
    EXPECT_EQ(options->unloadAt, 2.5);
    EXPECT_EQ(options->scenario, std::filesystem::path("/runs/walk.json"));
}

TEST(SimCommandLine, RejectsUnknownOptionsAndAMissingFolder) {
    // The first list is spelled out as a vector so that the loop's element type can be deduced;
    // the braces after it take the same type. They cover an unknown option, missing or empty
    // values, a second scenario, and values out of range or not numbers.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--fast"},
                                                      {"--out"},
                                                      {"a.json", "b.json"},
                                                      {"--out", ""},
                                                      {"--cycles", "0"},
                                                      {"--cycles", "two"},
                                                      {"--unload-at", "-1"},
                                                      {"--plugin"}}) {
        const Command command = parseCommand(arguments);
        const auto* error = std::get_if<UsageError>(&command);
        ASSERT_NE(error, nullptr) << arguments[0];
        EXPECT_EQ(error->exitCode, exitBadUsage);
    }
}

// A bad value is answered with what was expected and what was found; an unknown option is named.
TEST(SimCommandLine, AnswersBadOptionsInPlainWords) {
    // "nan" has a case of its own because it compares false with both bounds, so a check that only
    // asks whether a value is too small or too large would accept it.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--fast"}, "--fast"},
        {{"--cycles", "two"},
         R"(--cycles: expected a whole number from 1 to 1000000, found "two")"},
        {{"--cycles", "0"}, R"(--cycles: expected a whole number from 1 to 1000000, found "0")"},
        {{"--unload-at", "-1"},
         R"(--unload-at: expected seconds, a number from 0 to 1e9, found "-1")"},
        {{"--unload-at", "nan"},
         R"(--unload-at: expected seconds, a number from 0 to 1e9, found "nan")"},
    };
    for (const auto& [arguments, message] : cases) {
        const Command command = parseCommand(arguments);
        const auto* error = std::get_if<UsageError>(&command);
        ASSERT_NE(error, nullptr) << arguments[0];
        // Searches for the message instead of comparing the whole, so words around it may change.
        EXPECT_NE(error->message.find(message), std::string::npos) << error->message;
    }
}

TEST(SimCommandLine, ChecksAScenarioWithoutRunningIt) {
    const Command command = parseCommand(std::vector<std::string>{"my.json", "--check-only"});
    const auto* options = std::get_if<RunOptions>(&command);
    ASSERT_NE(options, nullptr);
    // Checking is a flag within the run options and not a command of its own, so the scenario is
    // given in the same way as for a run.
    EXPECT_TRUE(options->checkOnly);
}

// What a load and an unload must register and remove, and what the check makes of a plugin
// that gets it wrong.
TEST(Lifecycle, OnlyTheScriptWithTheModulesHandleAndThenTheSameHandlerPass) {
    using tolvane::sim::CallRecord;
    using tolvane::sim::HookCallKind;
    // The two numbers only have to differ, from each other and from the values one higher that the
    // cases below use as wrong handles.
    constexpr std::uint64_t module = 0x10000;
    constexpr std::uint64_t handler = 0x20000;
    const auto call = [](HookCallKind kind, std::uint64_t value) {
        CallRecord made;
        made.kind = kind;
        made.value = value;
        return made;
    };
    const std::vector<CallRecord> load{call(HookCallKind::ScriptRegister, module),
                                       call(HookCallKind::KeyboardHandlerRegister, handler)};
    const std::vector<CallRecord> unload{call(HookCallKind::ScriptUnregister, module),
                                         call(HookCallKind::KeyboardHandlerUnregister, handler)};
    RunRecord::Cycle clean;
    clean.module = module;
    clean.loadCalls = load;
    clean.unloadCalls = unload;
    clean.stateAfterUnload = tolvane::sim::ScriptState::Unregistered;
    // The unchanged report has to pass first; only then does a problem found below come from the
    // one thing its case changes.
    EXPECT_TRUE(lifecycleProblems(clean).empty());

    struct Case {
        const char* what;
        RunRecord::Cycle report;
        // The default serves the first three cases, which all spoil the unload calls; the others
        // name their own kind.
        LifecycleProblemKind kind = LifecycleProblemKind::UnloadCalls; // among those found
    };
    // Six copies of the clean report, one for each index used below, so a further case needs a
    // larger count here.
    std::vector<Case> cases(6, Case{"", clean});
    cases[0].what = "another module's handle on unload";
    cases[0].report.unloadCalls[0].value = module + 1;
    cases[1].what = "another handler removed";
    cases[1].report.unloadCalls[1].value = handler + 1;
    cases[2].what = "the handler removed first";
    // Both calls keep their right values, so only their order can be what is found.
    std::swap(cases[2].report.unloadCalls[0], cases[2].report.unloadCalls[1]);
    cases[3].what = "the handler left behind";
    cases[3].report.unloadCalls.pop_back();
    // The missing call and the handler still registered are separate facts in the report, so the
    // case sets both.
    cases[3].report.handlerLeft = true;
    cases[3].kind = LifecycleProblemKind::HandlerLeft;
    cases[4].what = "a game call while loading";
    cases[4].report.loadCalls.push_back(call(HookCallKind::GameCall, 1));
    cases[4].kind = LifecycleProblemKind::LoadCalls;
    cases[5].what = "a misuse the host noticed";
    cases[5].report.hostErrors.push_back(
        {0, tolvane::sim::HostErrorKind::NoWorld, "no game world answers getWindSpeed"});
    cases[5].kind = LifecycleProblemKind::HookMisuses;
    for (const Case& item : cases) {
        const std::vector<LifecycleProblem> problems = lifecycleProblems(item.report);
        // One change may bring more than one problem, as a handler left behind can, so it is
        // enough that the expected kind is among them.
        EXPECT_TRUE(std::any_of(
            problems.begin(), problems.end(),
            [&item](const LifecycleProblem& problem) { return problem.kind == item.kind; }))
            << item.what;
    }
    const RunRecord::Cycle left = cases[3].report;
    EXPECT_NE(lifecycleCsv({left}).find("keyboard handler still registered"), std::string::npos);
}

TEST(SimCommandLine, CheckIsLeftToTolvaneCheck) {
    // "check" is no command of tolvane-sim: a settings file after it is one scenario too many.
    const Command command = parseCommand(std::vector<std::string>{"check", "my.ini"});
    ASSERT_TRUE(std::holds_alternative<UsageError>(command));
    EXPECT_EQ(std::get<UsageError>(command).exitCode, exitBadUsage);
}

// The writer runs inside the plugin's calls, where it must not throw: a file it cannot write is
// reported when the run is over.
TEST(TraceCsv, AFileThatCannotBeWrittenIsReportedWhenTheRunIsOver) {
    // The folder is missing, so the file cannot be opened, yet the calls that follow must return
    // normally and leave the failure for finish.
    TraceCsvWriter trace("no-such-folder/trace.csv");
    tolvane::sim::CallRecord wait;
    wait.kind = tolvane::sim::HookCallKind::ScriptWait;
    EXPECT_NO_THROW({
        trace.enterPhase(RunPhase::Load);
        trace.read(wait);
    });
    EXPECT_THROW(trace.finish(), std::filesystem::filesystem_error);
}

namespace {

std::string hexOf(float value) {
    // An answer slot holds a float in its low 32 bits with junk above, so 1.5 becomes
    // 0xBADC0FFE3FC00000. bit_cast keeps the float's bits, where an ordinary conversion would turn
    // 1.5 into 1.
    return tolvane::sim::hexWord(tolvane::sim::junkHigh | std::bit_cast<std::uint32_t>(value));
}

} // namespace

// Each game call's line as its function's catalogue entry lays it out: text addresses hidden,
// the slots its answer fills, and what the words meant.
TEST(TraceCsv, WritesEachGameCallAsItsFunctionLaysItOut) {
    namespace h = tolvane::native_hash;
    using tolvane::sim::hexWord;
    using tolvane::sim::junkHigh;
    using tolvane::sim::junkSlot;
    // The writer reads this text through the address in the call's words, so it has to live as
    // long as the calls are traced.
    static const char revealHud[] = "INPUT_REVEAL_HUD";
    const auto text = reinterpret_cast<std::uintptr_t>(revealHud);
    const std::uint64_t revealHash = tolvane::sim::nameHash(revealHud);
    struct Case {
        std::uint64_t hash;
        std::vector<std::uint64_t> arguments;
        // Junk fills the slots that a function does not answer, so a writer that printed too many
        // of them would show it in the line.
        tolvane::sim::Slots served;
        std::string failure;
        std::string line; // from the function's name on
    };
    // Between them the cases cover answers of one slot, of three and of none, a failure whose
    // comma forces quotes, and a hash without a catalogue entry. The timer's 0x4D2 is 1234, read
    // from the low half of its slot only.
    const std::vector<Case> cases{
        {h::isControlJustPressed,
         {0, revealHash},
         {junkHigh | 1, junkSlot, junkSlot},
         "",
         "isControlJustPressed,0xF3A21BCD95725A4A,0x0000000000000000 " + hexWord(revealHash) +
             ",0xBADC0FFE00000001,pad 0 control " + hexWord(revealHash) + ": true,"},
        {h::getTargetPoint,
         {},
         {junkHigh | 0x3FC00000, junkHigh | 0xC0100000, junkHigh | 0x422A0000},
         "",
         "getTargetPoint,0x29B30D07C3F7873B,," + hexOf(1.5f) + " " + hexOf(-2.25f) + " " +
             hexOf(42.5f) + ",x 1.500 y -2.250,"},
        {h::readTimerB,
         {},
         {junkHigh | 1234, junkSlot, junkSlot},
         "",
         "readTimerB,0xC9D9444186B5A374,,0xBADC0FFE000004D2,1234 ms,"},
        {h::setTimerA,
         {0},
         {junkSlot, junkSlot, junkSlot},
         "",
         "setTimerA,0xC1B1E9A034A63A62,0x0000000000000000,,to 0 ms,"},
        {h::hashName,
         {text},
         {junkHigh | revealHash, junkSlot, junkSlot},
         "",
         "hashName,0xFD340785ADF8CFB7,text-pointer," + hexWord(junkHigh | revealHash) +
             ",INPUT_REVEAL_HUD,"},
        {h::makeLiteralText,
         {10, text, text},
         {0x7E47000000000001, junkSlot, junkSlot},
         "",
         "makeLiteralText,0xFA925AC00EB830B9,0x000000000000000A text-pointer text-pointer,"
         "0x7E47000000000001,,"},
        {h::getWindSpeed,
         {},
         {junkSlot, junkSlot, junkSlot},
         "wind, gone",
         "getWindSpeed,0xFFB7E74E041150A4,,,,\"wind, gone\""},
        {0x0123456789ABCDEF,
         {7},
         {junkHigh | 5, junkSlot, junkSlot},
         "",
         "unknown,0x0123456789ABCDEF,0x0000000000000007,0xBADC0FFE00000005,,"},
    };
    const ScratchDirectory scratch;
    TraceCsvWriter trace("trace.csv");
    trace.enterPhase(RunPhase::Load);
    // The lines below expect "run", so the phase entered last is the one written, and entering a
    // phase adds no line of its own.
    trace.enterPhase(RunPhase::Run);
    for (const Case& item : cases) {
        // Kind and time keep their defaults, which is why each expected line starts with
        // "0.000,run,nativeCall".
        tolvane::sim::CallRecord call;
        call.value = item.hash;
        for (const std::uint64_t word : item.arguments) {
            call.arguments.push_back(word);
        }
        call.served = item.served;
        call.failure = item.failure;
        trace.read(call);
    }
    trace.finish();
    std::string expected(traceCsvHeader);
    for (const Case& item : cases) {
        expected += "0.000,run,nativeCall," + item.line + "\n";
    }
    // Compares the whole file, so a missing, extra or reordered line fails as well as a wrong one.
    EXPECT_EQ(tolvane::readFileBytes("trace.csv").value_or(""), expected);
}
