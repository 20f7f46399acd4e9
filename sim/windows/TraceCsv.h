#pragma once
// The stand-in host's record of hook calls as CSV, one row per call, for tools and tests that
// look at a run from outside the plugin.

#include "CsvText.h"
#include "StandInHost.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::sim {

// From the call at this index of the trace on, the calls belong to the named phase.
struct PhaseMark {
    std::size_t firstCall = 0;
    std::string name;
};

// The name of a hook call as the plugin knows it: the hook function's, or the game function's
// for a native call ("0x..." for an unknown hash).
std::string callName(const TraceEntry& entry);

// Writes the header and one row per call: index, phase, at_ms, call, value, arguments, result,
// failure. Floats are written in their shortest exact form, other words in decimal or hex.
void writeTraceCsv(std::ostream& out, const std::vector<TraceEntry>& trace,
                   const std::vector<PhaseMark>& phases);

} // namespace tolvane::sim
