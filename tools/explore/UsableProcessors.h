#pragma once
// How many processors this process may run on: those its affinity allows (taskset, a
// container's CPU set, Windows' affinity mask), not all the machine has.

namespace tolvane::explore {

// The processors this process may run on, at least 1.
unsigned usableProcessors();

} // namespace tolvane::explore
