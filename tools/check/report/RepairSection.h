#pragma once
// The report page's section on the repair: the repaired lines beside the lines they replace,
// what each change fixes, what is not repaired and why, and how to have it done.

#include "CheckOutcome.h"

#include <string>

namespace tolvane::check {

// The section for the outcome's settings file, as HTML; empty when the repair would change
// nothing in it (or no file was read). The file's lines are shown as they are now, each line a
// repair replaces marked, with its replacement right below it and what it fixes; the lines in
// between are cut to a few around each change, and past ReportLimits' count of changes the rest
// is counted. Every byte that comes from the player is escaped.
std::string repairSection(const CheckOutcome& outcome);

} // namespace tolvane::check
