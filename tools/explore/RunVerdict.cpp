#include "RunVerdict.h"

namespace tolvane::explore {

Verdict checkProperties(const sim::Scenario& scenario, const RunOutcome& outcome) {
    restatement::PropertyCheck check(scenario, outcome.shown);
    // The run keeps its calls until the host hands them to readers as they happen.
    for (const sim::TraceEntry& entry : outcome.trace) {
        check.read(entry);
    }
    return check.verdict(
        {outcome.errors, outcome.stateAtEnd, outcome.endedAt, outcome.log, outcome.settingsStore});
}

} // namespace tolvane::explore
