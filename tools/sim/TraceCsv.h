#pragma once
// trace.csv: every hook call of a run, one a line, for modders who want to see exactly what
// the plugin asked of the game and what it got back.

#include "StandInHost.h"

#include <span>
#include <string>

namespace tolvane::simtool {

// The calls as CSV with the header
// "time_s,call,function,hash,arguments,result,meaning,failure". Text pointers handed to the
// game are written as "text-pointer": their addresses change from run to run, the rest of the
// file does not.
std::string traceCsv(std::span<const sim::TraceEntry> trace);

} // namespace tolvane::simtool
