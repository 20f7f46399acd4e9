// The one place where the checker calls into the simulator.
#include "WindPreview.h"

#include "BuildFacts.h"
#include "NumberText.h"
#include "PluginActivity.h"
#include "PrivateDirectory.h"
#include "Scenario.h"
#include "SimRun.h"
#include "SvgChart.h"

#include <algorithm>

namespace tolvane {

namespace {

std::string counted(std::size_t count, std::string_view what) {
    return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

// The chart as an element: without the XML declaration a standalone file starts with.
std::string inlineSvg(std::string svg) {
    const std::size_t start = svg.find("<svg");
    return start == std::string::npos ? svg : svg.substr(start);
}

std::vector<std::string> factsOf(const simtool::PluginActivity& activity,
                                 const simtool::RunRecord& record) {
    std::vector<std::string> facts;
    if (record.stateAtEnd == sim::ScriptState::Finished && !record.settings.enabled) {
        facts.emplace_back("The plugin stopped at start-up because \"Enabled\" is 0: it set the "
                           "wind speed to 2 and did nothing more.");
        return facts;
    }
    const auto started = [&](simtool::HintCause cause) {
        return std::to_string(std::ranges::count(activity.hints, cause, &simtool::HintSpan::cause));
    };
    facts.push_back("Over the walk the plugin started " + counted(activity.hints.size(), "hint") +
                    " (" + started(simtool::HintCause::Activation) + " on becoming active, " +
                    started(simtool::HintCause::Press) + " on the reveal-HUD press, " +
                    started(simtool::HintCause::Automatic) +
                    " automatic) and changed the wind speed in " +
                    counted(activity.ramps.size(), "ramp") + ".");
    const auto fastest =
        std::ranges::max_element(activity.speeds, {}, &simtool::ValueChange::value);
    if (fastest != activity.speeds.end()) {
        facts.push_back("The strongest wind it set was " + simtool::fixed(fastest->value, 1) + ".");
    }
    if (!simtool::lastErrors().empty()) {
        facts.push_back("The simulated game saw the script hook misused " +
                        counted(simtool::lastErrors().size(), "time") + "; please report this.");
    }
    return facts;
}

} // namespace

WindPreview previewWind(const std::optional<std::string_view>& settingsFile) {
    sim::Scenario walk = sim::parseScenario(defaultWalkJson(), "the default walk");
    walk.settingsFile.reset();
    if (settingsFile) {
        walk.settingsFile = std::string(*settingsFile);
    }
    const PrivateDirectory directory;
    const simtool::RunRecord record = simtool::runPlugin(walk, directory.path());
    const simtool::PluginActivity activity =
        simtool::readActivity(simtool::lastTrace(), record.endedAt);
    return {inlineSvg(simtool::windChart(activity, *record.world, record.settings, walk.duration)),
            factsOf(activity, record)};
}

} // namespace tolvane
