#pragma once
// When and how a long run shows how far it has come on standard error: not at all for a run of
// a few seconds, then about once a second in place on a terminal, or a line every ten seconds
// where standard error is a file or a pipe (a log), so a log stays short.

#include "Scenario.h"

#include <optional>
#include <string>

namespace tolvane::sim_tool {

// Seconds of wall time before a run first shows its progress.
inline constexpr double progressAfterSeconds = 2.0;
// Seconds between two showings: on a terminal, where the line is rewritten in place; elsewhere.
inline constexpr double progressEveryOnTerminal = 1.0;
inline constexpr double progressEveryInLog = 10.0;

// Whether the progress is shown now, `elapsed` seconds of wall time into the run, when it was
// last shown at `shownAt` (none: never yet).
bool progressDue(double elapsed, std::optional<double> shownAt, bool terminal);

// "3600 of 86400 virtual seconds run (4%)", for a run at `now` of one that ends at `end`.
std::string progressText(sim::Millis now, sim::Millis end);

} // namespace tolvane::sim_tool
