#include "RunVerdict.h"

#include <optional>

namespace tolvane::explore {

namespace {

// What the checks see of a run once it is over.
restatement::RunEnd endOf(const RunOutcome& outcome) {
    return {outcome.errors, outcome.stateAtEnd, outcome.endedAt, outcome.log,
            outcome.settingsStore};
}

} // namespace

PropertyVerdict checkProperties(const sim::Scenario& scenario, const RunOutcome& outcome) {
    restatement::PropertyCheck check(scenario, outcome.shown);
    // The run keeps its calls until the host hands them to readers as they happen.
    for (const sim::CallRecord& call : outcome.trace) {
        check.read(call);
    }
    return check.verdict(endOf(outcome));
}

ExploredRun exploreScenario(const sim::Scenario& scenario, const std::filesystem::path& directory) {
    std::optional<restatement::PropertyCheck> check;
    const RunOutcome outcome =
        runScenario(scenario, directory, [&](const sim::GameWorld& world) -> sim::TraceReader& {
            return check.emplace(scenario, world.shownTexts());
        });
    return {check->verdict(endOf(outcome)), outcome.endedAt};
}

} // namespace tolvane::explore
