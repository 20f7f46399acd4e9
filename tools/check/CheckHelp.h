#pragma once
// The help text of tolvane-check: its usage, what a check reports and its exit codes.

#include <ostream>

namespace tolvane::check {

// The usage lines alone, as a wrong command line is answered.
void writeUsage(std::ostream& out);

// The whole help text, for --help.
void writeHelp(std::ostream& out);

} // namespace tolvane::check
