#pragma once
// The check of a repair by the plugin's own reading of the repaired file, made before anything
// is written: every repaired line must be taken as meant, and the settings in force must be
// those the player meant.

#include "RepairPlan.h"

#include <cstddef>
#include <vector>

namespace tolvane::check {

struct RepairConfirmation {
    bool confirmed = true;
    // The lines of the plan's text whose changes the reading does not take as meant; every
    // changed line when the reading goes wrong elsewhere (its lines or its settings).
    std::vector<std::size_t> failedLines;
};

// Reads the file the plan repairs to (with the changes that need --names only `withNames`) as
// the plugin reads it, and compares: each new line read as its change meant, every other line
// as it read before, and the settings in force those of the lines as meant.
RepairConfirmation confirmRepair(const RepairPlan& plan, bool withNames);

} // namespace tolvane::check
