#pragma once
// tolvane-sim explore: runs the real plugin in generated scenarios and checks the properties
// after every run; a failure is written as a scenario that replays it, then shrunk.

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace tolvane::explore {

// The runs of an exploration that names no number and no time, and the most runs a shrinking
// makes.
inline constexpr std::uint64_t defaultRuns = 200;
inline constexpr int shrinkRuns = 400;

// Runs `tolvane-sim explore` with the arguments after "explore"; `program` is the program as it
// was started (its first argument), which the printed commands begin with so that they run as
// pasted. Exit code: 0 every property held, 1 one did not, 2 bad usage (or an output folder that
// cannot be made).
int exploreCommand(std::string_view program, std::span<const std::string> arguments,
                   std::ostream& out, std::ostream& err);

} // namespace tolvane::explore

namespace tolvane::explore {

// The two lines that replay a failing scenario file: its check by the explorer, and a run that
// writes the timeline and the chart, each starting with `program` as it was started.
std::string replayCommands(std::string_view program, const std::filesystem::path& scenario);

} // namespace tolvane::explore
