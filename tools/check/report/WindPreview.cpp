// The one place where the checker calls into the simulator.
#include "WindPreview.h"

#include "GameEvents.h"
#include "LineReadings.h"
#include "PluginActivity.h"
#include "Scenario.h"
#include "SettingsDefaults.h"
#include "SettingsFileReading.h"
#include "SettingsTable.h"
#include "SimRun.h"
#include "SvgChart.h"
#include "TemporaryFolder.h"
#include "TextFormat.h"
#include "Translation.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace tolvane::check {

using language::tr;
using language::trn;

namespace {

// The chart as an element: without the XML declaration a standalone file starts with.
std::string inlineSvg(std::string svg) {
    const std::size_t start = svg.find("<svg");
    return start == std::string::npos ? svg : svg.substr(start);
}

std::string secondsText(sim::Millis at) {
    // TRANSLATORS: a time in whole seconds of the simulated walk, such as "90 s".
    return text::filled(tr("{seconds} s"), {{"seconds", text::seconds(at, 0)}});
}

// Whole seconds of the simulated walk, without their unit: "90".
std::string wholeSeconds(sim::Millis at) {
    return text::seconds(at, 0);
}

std::string spans(const std::vector<sim::Period>& periods) {
    std::vector<std::string> parts;
    for (const sim::Period& period : periods) {
        // TRANSLATORS: a stretch of the simulated walk, "from 90 s to 150 s": {from} and {to} are
        // whole seconds.
        parts.push_back(
            text::filled(tr("from {from} s to {to} s"),
                         {{"from", wholeSeconds(period.from)}, {"to", wholeSeconds(period.to)}}));
    }
    return language::listed(parts);
}

// The walk in words, from the scenario itself.
std::string describeWalk(const sim::Scenario& walk) {
    std::vector<std::string> clauses{text::filled(
        // TRANSLATORS: begins the description of the simulated walk under the heading "Preview";
        // {duration} is its length ("600 s"). What happens on the walk follows, joined.
        tr("The real plugin with these settings in a simulated game, for {duration}: the player "
           "walks"),
        {{"duration", secondsText(walk.duration)}})};
    for (const sim::TargetPlacement& target : walk.targets) {
        clauses.push_back(
            target.clear
                ? text::filled(
                      // TRANSLATORS: a part of the description of the simulated walk; {set} and
                      // {cleared} are whole seconds ("90").
                      tr("a target point is set at {set} s and cleared at {cleared} s"),
                      {{"set", wholeSeconds(target.set)}, {"cleared", wholeSeconds(*target.clear)}})
                // TRANSLATORS: a part of the description of the simulated walk; {set} is whole
                // seconds ("90").
                : text::filled(tr("a target point is set at {set} s"),
                               {{"set", wholeSeconds(target.set)}}));
    }
    for (const sim::Millis press : walk.revealHudPresses) {
        // TRANSLATORS: a part of the description of the simulated walk; {time} is whole seconds
        // ("90"). The reveal-HUD control is the game's key that shows the HUD.
        clauses.push_back(text::filled(tr("the reveal-HUD control is pressed at {time} s"),
                                       {{"time", wholeSeconds(press)}}));
    }
    if (!walk.missions.empty()) {
        clauses.push_back(text::filled(
            // TRANSLATORS: a part of the description of the simulated walk; {periods} lists
            // stretches of it ("from 90 s to 150 s").
            tr("a mission runs {periods}"), {{"periods", spans(walk.missions)}}));
    }
    if (!walk.radarVisible.empty()) {
        // TRANSLATORS: a part of the description of the simulated walk; {periods} lists
        // stretches of it ("from 90 s to 150 s").
        clauses.push_back(text::filled(tr("the radar is shown {periods}"),
                                       {{"periods", spans(walk.radarVisible)}}));
    }
    return language::clauses(clauses) + ".";
}

std::vector<std::string> factsOf(const outputs::PluginActivity& activity,
                                 const run::RunRecord& record) {
    std::vector<std::string> facts;
    if (record.stateAtEnd == sim::ScriptState::Finished && !record.settings.enabled) {
        // TRANSLATORS: "Enabled" is a setting's name: keep it as it is, in quotes.
        facts.emplace_back(tr("The plugin stopped at start-up because \"Enabled\" is 0: it set "
                              "the wind speed to 2 and did nothing more."));
        return facts;
    }
    const auto started = [&](outputs::HintCause cause) {
        return std::to_string(std::ranges::count(activity.hints, cause, &outputs::HintSpan::cause));
    };
    const std::size_t hints = activity.hints.size();
    const std::size_t ramps = activity.ramps.size();
    // TRANSLATORS: ends the sentence "... and changed the wind speed {ramps}."
    const std::string inRamps = text::filled(trn("in {count} ramp", "in {count} ramps", ramps),
                                             {{"count", language::groupedNumber(ramps)}});
    facts.push_back(text::filled(
        // TRANSLATORS: {count} hints in all, of which {activation}, {press} and {automatic} started
        // for each reason; {ramps} is "in 5 ramps". The reveal-HUD press is the player's press of
        // the game's key that shows the HUD.
        trn("Over the walk the plugin started {count} hint ({activation} on becoming active, "
            "{press} on the reveal-HUD press, {automatic} automatic) and changed the wind speed "
            "{ramps}.",
            "Over the walk the plugin started {count} hints ({activation} on becoming active, "
            "{press} on the reveal-HUD press, {automatic} automatic) and changed the wind speed "
            "{ramps}.",
            hints),
        {{"count", language::groupedNumber(hints)},
         {"activation", started(outputs::HintCause::Activation)},
         {"press", started(outputs::HintCause::Press)},
         {"automatic", started(outputs::HintCause::Automatic)},
         {"ramps", inRamps}}));
    const auto fastest =
        std::ranges::max_element(activity.speeds, {}, &outputs::ValueChange::value);
    if (fastest != activity.speeds.end()) {
        // TRANSLATORS: {speed} is a wind speed such as 14.5, written with your language's decimal
        // mark (14,5).
        facts.push_back(text::filled(tr("The strongest wind it set was {speed}."),
                                     {{"speed", language::decimalNumber(fastest->value, 1)}}));
    }
    const std::size_t misuses = record.cycles.empty() ? 0 : record.cycles.back().hostErrors.size();
    if (misuses != 0) {
        facts.push_back(text::filled(
            // TRANSLATORS: the simulator found the plugin calling the script hook wrongly, which is
            // a fault of the plugin.
            trn("The simulated game saw the script hook misused {count} time; please report this.",
                "The simulated game saw the script hook misused {count} times; please report "
                "this.",
                misuses),
            {{"count", language::groupedNumber(misuses)}}));
    }
    return facts;
}

// The lines of the file that leave the settings in force, as the plugin reads it: the last line
// that sets each built-in setting. Every other line changes nothing the preview shows: a rejected
// line only the log (and the plugin opens its log for each one), an earlier line setting the
// same name nothing at all, and a name that is no setting only the store, where the plugin never
// looks it up. A file of many lines would otherwise cost the preview a reading of every line,
// and a store of every name.
std::string settingsInForce(std::string_view bytes) {
    std::vector<std::string_view> last(settingsTable.size());
    std::vector<std::size_t> order(settingsTable.size(), 0); // where each last line lies
    std::size_t number = 0;
    forEachLineReading(
        bytes, [&](const LineSpan&, std::string_view line, const SettingsLineReading& reading) {
            ++number;
            if (reading.effect != SettingsLineReading::Effect::Assigns) {
                return;
            }
            if (const BuiltInSetting* row = findBuiltIn(reading.name)) {
                const auto index = static_cast<std::size_t>(row - settingsTable.data());
                last[index] = line;
                order[index] = number;
            }
        });
    std::vector<std::size_t> rows;
    for (std::size_t index = 0; index < order.size(); ++index) {
        if (order[index] != 0) {
            rows.push_back(index);
        }
    }
    std::ranges::sort(rows, {}, [&](std::size_t index) { return order[index]; });
    std::string kept;
    for (const std::size_t index : rows) {
        kept += last[index];
        kept += '\n';
    }
    return kept;
}

} // namespace

WindPreview previewWind(const std::optional<std::string_view>& settingsFile) {
    sim::Scenario walk = sim::defaultScenario();
    walk.settingsFile.reset();
    if (settingsFile) {
        walk.settingsFile = settingsInForce(*settingsFile);
    }
    const files::TemporaryFolder directory("tolvane-check-");
    outputs::ActivityReader passes;
    run::RunPlan plan;
    plan.readers.push_back(&passes);
    const auto plugin = run::linkedPlugin();
    const run::RunRecord record = run::runPlugin(walk, plan, *plugin, directory.path());
    const outputs::PluginActivity activity = passes.finish(record.endedAt);
    const std::vector<outputs::GameEvent> game =
        outputs::gameEvents(*record.world, activity, record.end);
    return {
        describeWalk(walk),
        inlineSvg(outputs::windChart(activity, *record.world, game, record.settings, record.end)),
        factsOf(activity, record)};
}

} // namespace tolvane::check
