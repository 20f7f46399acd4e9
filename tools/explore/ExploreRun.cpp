#include "ExploreRun.h"

#include "FileBytes.h"
#include "SettingsStore.h"
#include "SimRun.h"
#include "TraceRecorder.h"

#include <algorithm>

namespace tolvane::explore {

RunOutcome runScenario(const sim::Scenario& scenario, const std::filesystem::path& directory) {
    // Until the restatement reads as the run goes, it reads the calls kept here.
    sim::TraceRecorder calls;
    simtool::RunPlan plan;
    plan.readers.push_back(&calls);
    const auto plugin = simtool::linkedPlugin();
    simtool::RunRecord record = simtool::runPlugin(scenario, plan, *plugin, directory);

    RunOutcome outcome;
    outcome.trace = calls.take();
    outcome.errors = record.cycles.back().hostErrors;
    outcome.shown = record.world->shownTexts();
    outcome.stateAtEnd = record.stateAtEnd;
    outcome.endedAt = record.endedAt;
    outcome.log = readFileBytes((directory / "Tolvane.log").string().c_str()).value_or("");
    // A game call shows the script ran, and the settings start-up with it, in one go.
    const bool started =
        std::any_of(outcome.trace.begin(), outcome.trace.end(), [](const sim::TraceEntry& entry) {
            return entry.kind == sim::HookCallKind::NativeCall;
        });
    if (started) {
        outcome.settingsStore = installedSettings();
    }
    outcome.world = std::move(record.world);
    return outcome;
}

} // namespace tolvane::explore
