#pragma once
// Writes a scenario as the JSON that tolvane-sim reads, so that a run replays exactly.

#include "Scenario.h"

#include <string>

namespace tolvane::explore {

// The scenario as JSON, every field written (times in seconds, exact to the millisecond).
// The settings file must be valid UTF-8, as JSON text is.
std::string scenarioJson(const sim::Scenario& scenario);

} // namespace tolvane::explore
