#pragma once
// What a repair does, told on a terminal: a note under each finding it repairs, a sentence on
// what --fix would repair, and the list of what it did and did not.

#include "Findings.h"
#include "RepairPlan.h"

#include <ostream>
#include <string>
#include <string_view>

namespace tolvane::check {

// The note a report writes under a finding that --fix (or --fix --names) repairs, such as
// `--fix makes it "Enabled=1"`; empty for any other finding.
std::string repairNote(const FindingRepair& repair);

// What --fix, and --fix --names, would repair, in a sentence for the end of a report; empty
// when neither repairs anything.
std::string repairOffer(const RepairPlan& plan);

// Writes what the repair (with --names: `withNames`) does, under the heading `done`
// ("Repaired:"), a line for the whole file and each line changed, then "Not repaired:" and a
// line for each left as it is, with why.
void writeRepairs(const RepairPlan& plan, bool withNames, std::string_view done, std::ostream& out);

} // namespace tolvane::check
