#pragma once
// The report of a settings check as a terminal shows it.

#include "SettingsCheck.h"

#include <ostream>
#include <string>
#include <vector>

namespace tolvane::check {

// Writes the report of a file that `path` names to `out`: what the file is (when that
// matters), the plugin's log lines, every setting the plugin reads with its value and where
// that comes from, then the findings and a summary. Everything of the file is shown escaped
// and the long parts are cut short. Returns checkCode of the report.
int writeSettingsReport(const std::string& path, const SettingsReport& report, std::ostream& out);

// Writes "Settings the plugin reads:" and a line for each setting with its value and source.
void writeSettingsTable(const std::vector<SettingValue>& settings, std::ostream& out);

// Writes the line that says the settings file at `path` cannot be read.
void writeUnreadable(const std::string& path, std::ostream& err);

// Checks the settings file at this path and writes the report to `out` (writeSettingsReport).
// Returns its code, or checkNotChecked with one line on `err` when the file cannot be read.
int checkSettingsFile(const std::string& path, std::ostream& out, std::ostream& err);

} // namespace tolvane::check
