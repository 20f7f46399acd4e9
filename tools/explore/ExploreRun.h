#pragma once
// One run of the explorer: the real plugin run the one way a run is made, with every property
// checked on its calls as they happen and on what it left, keeping none of the calls.

#include "Properties.h"
#include "RunSummary.h"
#include "Scenario.h"

#include <cstdint>
#include <filesystem>

namespace tolvane::explore {

using restatement::Coverage;
using restatement::properties;
using restatement::Property;
using restatement::PropertyResults;
using restatement::Violation;

// Runs the scenario to its end with the linked plugin in `directory` (created when missing;
// the files of an earlier run there are replaced) and checks every property. The current
// directory is restored afterwards.
PropertyResults exploreScenario(const sim::Scenario& scenario,
                                const std::filesystem::path& directory);

// Run `index` of the exploration from `seed`: its scenario made from the two alone, explored
// in `directory` (which must exist).
RunSummary exploreRun(std::uint64_t seed, std::uint64_t index,
                      const std::filesystem::path& directory);

} // namespace tolvane::explore
