#pragma once
// tolvane-sim explore: runs the real plugin in generated scenarios and checks the properties
// after every run; a failure is written as a scenario that replays it, then shrunk.

#include <ostream>
#include <span>
#include <string>

namespace tolvane::explore {

// Runs `tolvane-sim explore` with the arguments after "explore". Exit code: 0 every property
// held, 1 one did not, 2 bad usage (or an output folder that cannot be made).
int exploreCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

} // namespace tolvane::explore
