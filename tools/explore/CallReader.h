#pragma once
// The plugin's calls read in order against a restatement of its start-up and of a pass: the
// gates, the re-aim, hint start and end, the wanted speed, the ramp and the failure guard. The
// game's answers are taken from the trace; the restatement says which call must come next, and
// the first call that does not fit is reported with the property that rules it.

#include "ExploreRun.h"
#include "Properties.h"
#include "Scenario.h"
#include "SettingsReference.h"

#include <cstddef>
#include <vector>

namespace tolvane::explore {

struct CallReading {
    std::vector<Violation> violations; // at most one: reading stops at the first broken rule
    Coverage seen;
    std::size_t caughtFailures = 0; // failures the guard caught, each worth a log line
    bool startedUp = false;         // the settings start-up ran
    bool unguardedFailure = false;  // a game call failed where no guard catches it
};

CallReading readCalls(const sim::Scenario& scenario, const RunOutcome& outcome,
                      const SettingsReference& settings);

} // namespace tolvane::explore
