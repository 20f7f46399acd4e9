#pragma once
// Makes a failing scenario smaller while the same property still fails: a shorter run, fewer
// events, plainer settings and movement.

#include "Scenario.h"

#include <functional>
#include <optional>

namespace tolvane::explore {

struct ShrinkResult {
    sim::Scenario scenario; // the smallest scenario found that still fails
    int runs = 0;           // runs it took
};

// Whether a scenario still fails, and at what virtual time: the explorer runs it and looks for
// the same property broken.
using FailureTest = std::function<std::optional<sim::Millis>(const sim::Scenario&)>;

// Shrinks `failing`, for which `failsAt` gives a time, trying at most `maxRuns` candidates.
ShrinkResult shrinkScenario(const sim::Scenario& failing, const FailureTest& failsAt, int maxRuns);

} // namespace tolvane::explore
