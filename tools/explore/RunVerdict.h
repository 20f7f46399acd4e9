#pragma once
// The properties checked on one explored run, from what the run kept.

#include "ExploreRun.h"
#include "PropertyCheck.h"
#include "Scenario.h"

namespace tolvane::explore {

using restatement::Coverage;
using restatement::properties;
using restatement::Property;
using restatement::PropertyVerdict;
using restatement::Violation;

// The violations the run shows, those in the calls first, and what it exercised.
PropertyVerdict checkProperties(const sim::Scenario& scenario, const RunOutcome& outcome);

// A run checked as it went: its verdict and the virtual time it ended at.
struct ExploredRun {
    PropertyVerdict verdict;
    sim::Millis endedAt = 0;
};

// Runs the scenario in `directory` with every property checked on its calls as they happen,
// keeping none of them.
ExploredRun exploreScenario(const sim::Scenario& scenario, const std::filesystem::path& directory);

} // namespace tolvane::explore
