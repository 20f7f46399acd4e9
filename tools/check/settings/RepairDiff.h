#pragma once
// The repair of a settings file as a unified diff of the player's file, its hunks taken from the
// repair's plan: no search for what changed. Applied to the file with `patch --binary`, it gives
// the repaired file byte for byte.

#include "RepairPlan.h"

#include <string>
#include <string_view>

namespace tolvane::check {

// The diff that turns `bytes`, the file the plan was made from, into the file as the plan
// repairs it (with the suggested names only `withNames`), its files named `oldName` and
// `newName`; empty when the plan changes nothing. A file the repair saves in another encoding
// is one change from its first line to its last.
std::string repairDiff(std::string_view bytes, const RepairPlan& plan, bool withNames,
                       std::string_view oldName, std::string_view newName);

} // namespace tolvane::check
