#pragma once
// The explorer's one-line summary of a run, and that line as a worker process writes it.

#include "GameWorld.h"
#include "Properties.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::explore {

struct RunSummary {
    std::uint64_t index = 0;
    sim::Millis virtualTime = 0; // when the run ended
    bool failed = false;         // a property did not hold
    restatement::Coverage seen;
};

// The line a worker writes for a run, without its line end, and its reading (none for a line
// that is not one).
std::string runLine(const RunSummary& run);
std::optional<RunSummary> parseRunLine(std::string_view line);

} // namespace tolvane::explore
