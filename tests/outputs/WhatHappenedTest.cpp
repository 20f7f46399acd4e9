// What the timeline and the chart of a real run tell, held against what really happened: the
// simulated game's own wind after every call, the calls the plugin made, the host's errors and
// the texts it showed, watched by a reader of the test's own beside the run.
#include "GameEvents.h"
#include "GameWind.h"
#include "NativeHashes.h"
#include "PluginActivity.h"
#include "ScratchDirectory.h"
#include "SimRun.h"
#include "SvgChart.h"
#include "TextCount.h"
#include "TextFormat.h"
#include "Timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace tolvane::outputs;
using namespace tolvane::run;
using tolvane::sim::CallRecord;
using tolvane::sim::HookCallKind;
using tolvane::sim::Scenario;
namespace hash = tolvane::native_hash;

namespace {

// The game's wind as the world had it right after a call.
struct WindSample {
    Millis at;
    float speed;
    float heading;
};

// What the run really did, call by call, as the world answered.
class Watcher final : public RunReader {
  public:
    void enterWorld(const tolvane::sim::GameWorld& world) override { world_ = &world; }
    void enterPhase(RunPhase phase) override { phase_ = phase; }
    void read(const CallRecord& call) override {
        if (phase_ != RunPhase::Run) {
            return;
        }
        lastCall = call.at;
        // The last sample of each moment is the state after all its calls.
        if (!samples.empty() && samples.back().at == call.at) {
            samples.pop_back();
        }
        samples.push_back({call.at, world_->windSpeed(), world_->windHeading()});
        if (call.kind != HookCallKind::GameCall) {
            return;
        }
        if (!call.failure.empty()) {
            failures.push_back(call.at);
        } else if (call.value == hash::isControlJustPressed) {
            polls.push_back(call.at);
        } else if (call.value == hash::setWindDirection) {
            ++headingsSet;
        }
    }

    std::vector<WindSample> samples;
    std::vector<Millis> failures; // times of the game calls that failed
    std::vector<Millis> polls;    // times the control was polled
    std::size_t headingsSet = 0;
    Millis lastCall = 0;

  private:
    const tolvane::sim::GameWorld* world_ = nullptr;
    RunPhase phase_ = RunPhase::Load;
};

struct Outputs {
    RunRecord record;
    Watcher seen;
    PluginActivity activity;
    std::vector<GameEvent> game;
    std::vector<TimelineRow> rows;
    std::string text; // the timeline as standard output shows it
    std::string svg;
};

Outputs runOf(const Scenario& scenario, std::optional<Millis> unloadAt = std::nullopt) {
    const ScratchDirectory scratch;
    Outputs run;
    ActivityReader passes;
    RunPlan plan;
    plan.unloadAt = unloadAt;
    plan.readers = {&passes, &run.seen};
    run.record = runPlugin(scenario, plan, *linkedPlugin(), "run");
    run.activity = passes.finish(run.record.endedAt);
    run.game = gameEvents(*run.record.world, run.activity, run.record.end);
    run.rows = buildTimeline(run.activity, *run.record.world, run.game, run.record.end);
    std::ostringstream text;
    writeTimelineText(text, run.rows);
    run.text = text.str();
    run.svg =
        windChart(run.activity, *run.record.world, run.game, run.record.settings, run.record.end);
    return run;
}

Scenario standing(Millis duration) {
    Scenario scenario;
    scenario.duration = duration;
    scenario.windSpeed = 2.0f;
    scenario.windDirection = 90.0f;
    scenario.route = {{0.0, 0.0}};
    scenario.settingsFile = "Enabled=1\nHintDuration=1\n";
    return scenario;
}

// The game changes its wind while the plugin is inactive, while it ramps, while it holds the
// normal speed (by little, which the plugin sets back at once, and by much, which it ramps back),
// and the target is set only at 20 s.
Scenario windyWalk() {
    Scenario scenario = standing(90'000);
    scenario.route = {{0.0, 0.0}, {100.0, 0.0}};
    scenario.walkingSpeed = 1.5;
    scenario.targets = {{20'000, std::nullopt, {300.0, 400.0}}};
    scenario.windChanges = {{10'000, 40.0f}, {25'000, 30.0f}, {60'000, 16.5f}, {70'000, 50.0f}};
    return scenario;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

// At every call the plugin made, the game's wind as the outputs tell it is the world's; so is
// every row of the timeline, and the wind the world was left with at the end.
TEST(WhatHappened, TheWindShownIsTheGamesAtEveryCallAndRow) {
    const Outputs run = runOf(windyWalk());
    const GameWind wind = gameWind(run.activity, *run.record.world, run.record.end);
    ASSERT_GT(run.seen.samples.size(), 1000u);
    const auto shownAt = [](const std::vector<WindStep>& steps, Millis at) {
        const auto after =
            std::upper_bound(steps.begin(), steps.end(), at,
                             [](Millis time, const WindStep& step) { return time < step.at; });
        return (after - 1)->value;
    };
    for (const WindSample& sample : run.seen.samples) {
        ASSERT_EQ(shownAt(wind.speeds, sample.at), sample.speed) << "at " << sample.at;
        ASSERT_EQ(shownAt(wind.headings, sample.at), sample.heading) << "at " << sample.at;
    }
    // Between two calls only the game's own changes move the wind, each on the first frame (of
    // 33 ms) at or after its time.
    const auto& changes = run.record.world->scenario().windChanges;
    std::size_t sample = 0;
    for (const TimelineRow& row : run.rows) {
        while (sample + 1 < run.seen.samples.size() && run.seen.samples[sample + 1].at <= row.at) {
            ++sample;
        }
        const WindSample& last = run.seen.samples[sample];
        if (last.at > row.at) {
            continue; // before the first call: the scenario's wind, checked below
        }
        float speed = last.speed;
        for (const tolvane::sim::WindChange& change : changes) {
            const Millis frame = (change.at + 32) / 33 * 33;
            if (frame > last.at && frame <= row.at) {
                speed = change.speed;
            }
        }
        ASSERT_EQ(row.windSpeed, speed) << "row at " << row.at;
        ASSERT_EQ(row.windHeading, last.heading) << "row at " << row.at;
    }
    EXPECT_EQ(run.rows.front().windSpeed, 2.0f);
    EXPECT_EQ(run.rows.back().windSpeed, run.record.world->windSpeed());
    // 10 to 20 s: the plugin is inactive, and the game's 40 stands, not the 2 the plugin set.
    const auto at15 = std::find_if(run.rows.begin(), run.rows.end(),
                                   [](const TimelineRow& row) { return row.at == 15'000; });
    ASSERT_NE(at15, run.rows.end());
    EXPECT_EQ(at15->windSpeed, 40.0f);
}

// Each change the game made itself is a game event on the frame that applied it, a dashed jump
// of the chart's speed line, and the plugin's answer to a small one is its own event.
TEST(WhatHappened, TheGamesOwnChangesAreToldApartFromThePlugins) {
    const Outputs run = runOf(windyWalk());
    const GameWind wind = gameWind(run.activity, *run.record.world, run.record.end);
    std::vector<Millis> gameChanges;
    for (std::size_t index = 1; index < wind.speeds.size(); ++index) {
        if (wind.speeds[index].by == WindSource::Game) {
            gameChanges.push_back(wind.speeds[index].at);
        }
    }
    ASSERT_EQ(gameChanges.size(), run.record.world->scenario().windChanges.size());
    for (const Millis at : gameChanges) {
        // The world had the change's speed at the first call on or after its frame, unless the
        // plugin changed it in that frame already: either way, a call at the frame saw it.
        const auto game = std::find_if(run.game.begin(), run.game.end(), [at](const GameEvent& e) {
            return e.kind == GameEventKind::WindSet && e.at == at;
        });
        EXPECT_NE(game, run.game.end()) << "no game event at " << at;
    }
    EXPECT_EQ(occurrences(run.svg, "stroke-dasharray=\"3 2\""), gameChanges.size() + 1) // + legend
        << "one dashed jump for each of the game's own changes";
    EXPECT_NE(run.svg.find(">wind speed 40<"), std::string::npos);
    // At 60 s the game sets 16.5; the plugin reads it and sets its 15 at once.
    const auto direct =
        std::find_if(run.activity.events.begin(), run.activity.events.end(),
                     [](const Event& event) { return event.kind == EventKind::SpeedSet; });
    ASSERT_NE(direct, run.activity.events.end());
    EXPECT_EQ(direct->detail, "sets the wind speed to 15.000 (the game's was 16.500)");
    EXPECT_GE(direct->at, 60'000);
    EXPECT_LT(direct->at, 60'000 + 66);
}

namespace {

struct EndCase {
    const char* name;
    Scenario scenario;
    const char* reason;
    const char* label;
};

std::vector<EndCase> endCases() {
    Scenario atStartUp = standing(30'000);
    atStartUp.targets = {{200, std::nullopt, {300.0, 400.0}}};
    atStartUp.faults = {{{900, 1'100}, hash::getWindSpeed, "planted"}};
    Scenario midRun = standing(60'000);
    midRun.targets = {{200, std::nullopt, {300.0, 400.0}}};
    midRun.faults = {{{40'000, 40'100}, hash::getPlayerCharacter, "planted"}};
    Scenario disabled = standing(30'000);
    disabled.targets = {{200, std::nullopt, {300.0, 400.0}}};
    disabled.settingsFile = "Enabled=0\n";
    std::vector<EndCase> cases{
        {"an exception at start-up", atStartUp,
         "script ends: the script let an exception escape: planted", "script ended: exception"},
        {"an exception mid-run", midRun, "script ends: the script let an exception escape: planted",
         "script ended: exception"},
        {"Enabled off", disabled, "script ends: its settings have Enabled off",
         "script ended: Enabled off"},
    };
    for (EndCase& item : cases) {
        const Millis duration = item.scenario.duration;
        item.scenario.revealHudPresses = {duration - 10'000};
        item.scenario.missions = {{duration - 8'000, duration - 6'000}};
    }
    return cases;
}

} // namespace

// The script's end is a row at the frame of the plugin's last call, the last game events are
// no one's to take, and the chart marks the end with its cause and draws no heading the plugin
// never set.
TEST(WhatHappened, TheScriptsEndIsAnEventAndWhatFollowsHadNoEffect) {
    for (const EndCase& item : endCases()) {
        SCOPED_TRACE(item.name);
        const Outputs run = runOf(item.scenario);
        ASSERT_EQ(run.record.stateAtEnd, tolvane::sim::ScriptState::Finished);
        const Millis end = run.seen.lastCall;
        const auto& errors = run.record.cycles.back().hostErrors;
        if (!errors.empty()) {
            EXPECT_EQ(errors.back().at, end);
        }
        std::vector<Millis> told;
        for (const TimelineRow& row : run.rows) {
            if (row.what.find("script ends: ") != std::string::npos) {
                told.push_back(row.at);
                EXPECT_NE(row.what.find(item.reason), std::string::npos) << row.what;
            }
            if (row.at >= end) {
                EXPECT_FALSE(row.active) << row.at;
                EXPECT_FALSE(row.hint) << row.at;
            }
        }
        EXPECT_EQ(told, std::vector<Millis>{end});
        for (const GameEvent& event : run.game) {
            if (event.at > end) {
                EXPECT_TRUE(gameEventText(event).ends_with(", no effect: the script had ended"))
                    << gameEventText(event);
            }
        }
        EXPECT_EQ(occurrences(run.svg, ">" + std::string(item.label) + "<"), 1u);
        const std::string mark =
            "x1=\"" +
            tolvane::text::fixed(70.0 + 1020.0 * static_cast<double>(end) /
                                            static_cast<double>(item.scenario.duration),
                                 1) +
            "\" y1=\"110.0\"";
        EXPECT_NE(run.svg.find(mark), std::string::npos) << mark;
        EXPECT_EQ(run.svg.find("of 1 off-axis heading"), std::string::npos);
        // The heading panel draws the heading line only if the plugin ever set one.
        const bool headingDrawn =
            run.svg.find("stroke=\"#d62828\" stroke-width=\"2\" points=") != std::string::npos;
        EXPECT_EQ(headingDrawn, run.seen.headingsSet > 0);
        if (run.seen.headingsSet == 0) {
            EXPECT_NE(run.svg.find(">no heading set: the game&#39;s stays at 90<"),
                      std::string::npos);
        }
    }
}

// A fault of five seconds fails a call on every frame: the timeline's text tells the flood in one
// row with its count and its last time, its CSV keeps a row for each, and so does shown.csv.
TEST(WhatHappened, AFloodIsOneRowOfTheTextWithItsCountAndLastTime) {
    Scenario scenario = standing(60'000);
    scenario.targets = {{200, std::nullopt, {300.0, 400.0}}};
    scenario.faults = {{{30'000, 35'000}, hash::getWindSpeed, "planted"}};
    const Outputs run = runOf(scenario);
    const std::vector<Millis>& failures = run.seen.failures;
    ASSERT_GT(failures.size(), 30u);
    std::vector<std::string> told;
    for (const std::string& line : linesOf(run.text)) {
        if (line.find("failed: planted") != std::string::npos) {
            told.push_back(line);
        }
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].ends_with("failed: planted (" + std::to_string(failures.size()) +
                                  " times, until " + tolvane::text::seconds(failures.back()) +
                                  " s)"))
        << told[0];
    EXPECT_TRUE(told[0].starts_with("  " + tolvane::text::seconds(failures.front()) + "  "))
        << told[0];
    // The rows of each whole second in the flood still show the state.
    for (Millis second = 31'000; second <= 34'000; second += 1000) {
        EXPECT_NE(run.text.find("\n  " + tolvane::text::seconds(second) + "  yes"),
                  std::string::npos)
            << second;
    }
    EXPECT_EQ(occurrences(timelineCsv(run.rows), "failed: planted"), failures.size());
    EXPECT_EQ(run.record.world->shownTexts().size(), failures.size());
}

// Presses that no pass polled, one after another during a ramp, are one label on the chart with
// their count and the last one's time; the note's count of labels left out still counts events.
TEST(WhatHappened, AFloodOfEventsIsOneLabelOfTheChart) {
    Scenario scenario = standing(60'000);
    scenario.targets = {{200, std::nullopt, {300.0, 400.0}}};
    for (Millis at = 8'000; at < 10'000; at += 150) {
        scenario.revealHudPresses.push_back(at);
    }
    const Outputs run = runOf(scenario);
    // Lost for real: no pass polled the control on a press's frame.
    const FrameClock frames(scenario);
    std::vector<Millis> lost;
    for (const Millis press : scenario.revealHudPresses) {
        if (std::find(run.seen.polls.begin(), run.seen.polls.end(), frames.firstFrom(press)) ==
            run.seen.polls.end()) {
            lost.push_back(press);
        }
    }
    ASSERT_EQ(lost.size(), scenario.revealHudPresses.size());
    const std::string label = ">press lost, " + std::to_string(lost.size()) + " times, until " +
                              tolvane::text::trimmed(static_cast<double>(lost.back()) / 1000.0, 3) +
                              " s<";
    EXPECT_EQ(occurrences(run.svg, label), 1u) << label;
    EXPECT_EQ(occurrences(run.svg, ">press lost<"), 0u);
    EXPECT_EQ(run.svg.find("of " + std::to_string(run.game.size()) + " game events"),
              std::string::npos)
        << "every event labelled";
}

// A speed in a chart label says it is a speed and is the figure the plugin really set, not one
// rounded to a whole number: the ramp cut off by the unload stands at the world's last speed.
TEST(WhatHappened, ASpeedInALabelIsTheSpeedThatWasSet) {
    const Outputs run = runOf(tolvane::sim::defaultScenario(), 17'700);
    const float last = run.record.world->windSpeed();
    ASSERT_NE(last, static_cast<float>(static_cast<int>(last))) << "not cut off at a half step";
    EXPECT_EQ(occurrences(run.svg, ">cut off at speed " + tolvane::text::trimmed(last, 3) + "<"),
              1u);
    EXPECT_NE(run.text.find("ramp cut off by the unload at speed " + tolvane::text::fixed(last, 3)),
              std::string::npos);
    static const std::regex rampLabel(R"re(>((back )?to|cut off at) speed ([0-9.]+)<)re");
    std::vector<float> shown;
    for (std::sregex_iterator it(run.svg.begin(), run.svg.end(), rampLabel), end; it != end; ++it) {
        shown.push_back(std::stof((*it)[3]));
    }
    std::vector<float> set;
    for (const RampSpan& ramp : run.activity.ramps) {
        set.push_back(ramp.toSpeed);
    }
    EXPECT_EQ(shown, set);
}
