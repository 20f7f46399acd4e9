#pragma once
// Makes a failing scenario smaller while the same property still fails: a shorter run, fewer
// events, plainer settings and movement.

#include "Scenario.h"

#include <filesystem>
#include <string>

namespace tolvane::explore {

struct ShrinkResult {
    sim::Scenario scenario; // the smallest scenario found that still fails
    int runs = 0;           // runs it took
};

// Shrinks `failing`, whose runs break `property`, running candidates in `directory` (which must
// exist), at most `maxRuns` of them.
ShrinkResult shrinkScenario(const sim::Scenario& failing, const std::string& property,
                            const std::filesystem::path& directory, int maxRuns);

} // namespace tolvane::explore
