#pragma once
// trace.csv: every hook call of a run, one a line, for modders who want to see exactly what
// the plugin asked of the game and what it got back.

#include "StandInHost.h"

#include <cstddef>
#include <limits>
#include <span>
#include <string>

namespace tolvane::simtool {

// Where in a trace the plugin's run and its unloading begin: the calls before `run` were made
// while it loaded.
struct PhaseStarts {
    std::size_t run = 0;
    std::size_t unload = std::numeric_limits<std::size_t>::max();
};

// The calls as CSV with the header
// "time_s,phase,call,function,hash,arguments,result,meaning,failure"; the phase is load, run or
// unload. Text pointers handed to the game are written as "text-pointer", and the addresses of
// the module and the keyboard handler not at all: they change from run to run and from build to
// build, the rest of the file does not.
std::string traceCsv(std::span<const sim::TraceEntry> trace, const PhaseStarts& phases = {});

} // namespace tolvane::simtool
