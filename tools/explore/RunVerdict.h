#pragma once
// The properties checked on one explored run, from what the run kept.

#include "ExploreRun.h"
#include "PropertyCheck.h"
#include "Scenario.h"

namespace tolvane::explore {

using restatement::Coverage;
using restatement::properties;
using restatement::Property;
using restatement::Verdict;
using restatement::Violation;

// The violations the run shows, those in the calls first, and what it exercised.
Verdict checkProperties(const sim::Scenario& scenario, const RunOutcome& outcome);

} // namespace tolvane::explore
