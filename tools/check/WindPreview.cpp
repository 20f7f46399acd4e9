// The one place where the checker calls into the simulator.
#include "WindPreview.h"

#include "GameEvents.h"
#include "PluginActivity.h"
#include "Scenario.h"
#include "SimRun.h"
#include "SvgChart.h"
#include "TemporaryFolder.h"
#include "TextFormat.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace tolvane::check {

namespace {

// The chart as an element: without the XML declaration a standalone file starts with.
std::string inlineSvg(std::string svg) {
    // The chart is cut at the tag itself, so a declaration of any length goes. Text without the
    // tag comes back unchanged, because substr() would throw when given npos as its start.
    const std::size_t start = svg.find("<svg");
    return start == std::string::npos ? svg : svg.substr(start);
}

std::string secondsText(sim::Millis at) {
    return text::seconds(at, 0) + " s";
}

// Makes one "from ... to ..." phrase per period and leaves the joining to text::listed.
// describeWalk calls this for non-empty lists alone, so a sentence never names a mission or radar
// without its times.
std::string spans(const std::vector<sim::Period>& periods) {
    std::vector<std::string> parts;
    for (const sim::Period& period : periods) {
        parts.push_back("from " + secondsText(period.from) + " to " + secondsText(period.to));
    }
    return text::listed(parts);
}

// The walk in words, from the scenario itself.
std::string describeWalk(const sim::Scenario& walk) {
    // Each optional clause below brings its own leading "; " and the full stop comes last, so the
    // sentence stays well formed whichever clauses the scenario leaves out.
    std::string text = "The real plugin with these settings in a simulated game, for " +
                       secondsText(walk.duration) + ": the player walks";
    for (const sim::TargetPlacement& target : walk.targets) {
        text += "; a target point is set at " + secondsText(target.set);
        if (target.clear) {
            text += " and cleared at " + secondsText(*target.clear);
        }
    }
    for (const sim::Millis press : walk.revealHudPresses) {
        text += "; the reveal-HUD control is pressed at " + secondsText(press);
    }
    if (!walk.missions.empty()) {
        text += "; a mission runs " + spans(walk.missions);
    }
    if (!walk.radarVisible.empty()) {
        text += "; the radar is shown " + spans(walk.radarVisible);
    }
    return text + ".";
}

std::vector<std::string> factsOf(const outputs::PluginActivity& activity,
                                 const run::RunRecord& record) {
    std::vector<std::string> facts;
    // Both conditions are needed for this short answer: a script that finished with "Enabled" on,
    // or one still running, gets the ordinary counts below.
    if (record.stateAtEnd == sim::ScriptState::Finished && !record.settings.enabled) {
        facts.emplace_back("The plugin stopped at start-up because \"Enabled\" is 0: it set the "
                           "wind speed to 2 and did nothing more.");
        return facts;
    }
    // Counts the hints of one cause. The total in the sentence is the size of the whole list, so a
    // cause added to HintCause needs its own part here or the parts no longer add up.
    const auto started = [&](outputs::HintCause cause) {
        return std::to_string(std::ranges::count(activity.hints, cause, &outputs::HintSpan::cause));
    };
    facts.push_back(
        "Over the walk the plugin started " + text::counted(activity.hints.size(), "hint") + " (" +
        started(outputs::HintCause::Activation) + " on becoming active, " +
        started(outputs::HintCause::Press) + " on the reveal-HUD press, " +
        started(outputs::HintCause::Automatic) + " automatic) and changed the wind speed in " +
        text::counted(activity.ramps.size(), "ramp") + ".");
    // With no speed changes max_element returns end(), which must not be dereferenced, so the
    // sentence is left out. Speeds of 2, 7.5 and 4 give 7.5.
    const auto fastest =
        std::ranges::max_element(activity.speeds, {}, &outputs::ValueChange::value);
    if (fastest != activity.speeds.end()) {
        facts.push_back("The strongest wind it set was " + text::fixed(fastest->value, 1) + ".");
    }
    // This is the size of the last cycle's list alone, not a sum over the cycles. The empty check
    // comes first because back() on an empty vector is undefined.
    const std::size_t misuses = record.cycles.empty() ? 0 : record.cycles.back().hostErrors.size();
    if (misuses != 0) {
        facts.push_back("The simulated game saw the script hook misused " +
                        text::counted(misuses, "time") + "; please report this.");
    }
    return facts;
}

} // namespace

// Runs the linked plugin through the default scenario and turns the record into words, a chart and
// facts. No value means no settings file, whereas an empty view is a file with nothing in it.
WindPreview previewWind(const std::optional<std::string_view>& settingsFile) {
    sim::Scenario walk = sim::defaultScenario();
    walk.settingsFile.reset();
    if (settingsFile) {
        walk.settingsFile = std::string(*settingsFile);
    }
    // Declared before the plugin and the record, so it is destroyed after both and its path stays
    // valid for the whole run.
    const files::TemporaryFolder directory("tolvane-check-");
    outputs::ActivityReader passes;
    run::RunPlan plan;
    // The plan holds a bare pointer, so the reader must outlive the run; finish() is called on it
    // once runPlugin has returned.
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
