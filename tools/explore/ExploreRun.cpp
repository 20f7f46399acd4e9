#include "ExploreRun.h"

#include "FileBytes.h"
#include "SettingsStore.h"
#include "SimRun.h"
#include "TraceRecorder.h"

namespace tolvane::explore {

RunOutcome runScenario(const sim::Scenario& scenario, const std::filesystem::path& directory,
                       const std::function<sim::TraceReader&(const sim::GameWorld&)>& readerFor) {
    sim::TraceRecorder kept;
    simtool::RunPlan plan;
    if (readerFor) {
        plan.readerForWorld = [&](const sim::GameWorld& world) { return &readerFor(world); };
    } else {
        plan.readers = {&kept};
    }
    const auto plugin = simtool::linkedPlugin();
    simtool::RunRecord record = simtool::runPlugin(scenario, plan, *plugin, directory);

    RunOutcome outcome;
    outcome.trace = kept.take();
    outcome.errors = record.cycles.back().hostErrors;
    outcome.shown = record.world->shownTexts();
    outcome.stateAtEnd = record.stateAtEnd;
    outcome.endedAt = record.endedAt;
    outcome.log = readFileBytes(directory / "Tolvane.log").value_or("");
    outcome.settingsStore = installedSettings();
    outcome.world = std::move(record.world);
    return outcome;
}

} // namespace tolvane::explore
