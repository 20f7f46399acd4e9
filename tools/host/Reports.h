#pragma once
// The host's own output files: one row per cycle in lifecycle.csv, one per misuse in errors.csv.

#include "PluginCycle.h"

#include <ostream>

namespace tolvane::host {

// Writes the header of lifecycle.csv.
void writeLifecycleHeader(std::ostream& out);
// Writes one row: cycle, module, load_calls, state_before_unload, last_wait_ms, unload_calls,
// state_after_unload, handler_left, host_errors, verdict ("ok" or the problems).
void writeLifecycleRow(std::ostream& out, const CycleReport& report);

// Writes the header of errors.csv.
void writeErrorsHeader(std::ostream& out);
// Writes one row per misuse of the cycle: cycle, message.
void writeErrorRows(std::ostream& out, const CycleReport& report);

// The name of a SimScriptState.
const char* stateName(int state);

} // namespace tolvane::host
