#pragma once
// The repair of a settings file, decided without doing it: what a repair makes of each line a
// finding is about, and what it leaves to the player.

#include "RepairPlan.h"
#include "SettingsReport.h"

#include <string_view>
#include <vector>

namespace tolvane::check {

// The repair of the file of these bytes, which `report` (examineSettings, without its repair)
// tells about. Only what a finding is about is repaired, and only where the meaning is beyond
// doubt (RepairLine.h), every other byte kept; UTF-16 text is saved as UTF-8, a byte-order mark
// removed, and lines that end with a carriage return alone end with CR LF. Nothing is repaired
// in a file that does not look like a Tolvane.ini, nor on lines that set a setting given on
// another line too. Each change is confirmed by the plugin's own reading (RepairCheck.h); one
// that is not is left out, as unconfirmed.
// `lines` is what the findings, shown or not, say about each of the report's lines.
RepairPlan planRepair(std::string_view bytes, const SettingsReport& report,
                      const LineFindings& lines);

// Tells each finding what the plan does about it (Finding::repair).
void attachRepairs(std::vector<Finding>& findings, const RepairPlan& plan);

} // namespace tolvane::check
