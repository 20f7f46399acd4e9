#pragma once
// lifecycle.csv and errors.csv: what each load, run and unload of a run registered and removed,
// and the misuses of the hook the host noticed.

#include "Lifecycle.h"

#include <string>
#include <vector>

namespace tolvane::outputs {

// One row a cycle: "cycle,load_calls,state_before_unload,last_wait_ms,unload_calls,
// state_after_unload,handler_left,host_errors,verdict" (verdict "ok" or the problems). Calls
// are named, not given with their addresses, which differ from build to build.
std::string lifecycleCsv(const std::vector<run::RunRecord::Cycle>& cycles);

// One row a misuse of the hook: "cycle,time_s,message".
std::string errorsCsv(const std::vector<run::RunRecord::Cycle>& cycles);

} // namespace tolvane::outputs
