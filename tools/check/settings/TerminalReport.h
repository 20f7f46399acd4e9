#pragma once
// The report of a settings check as a terminal shows it.

#include "InputFile.h"
#include "ReportWords.h"
#include "SettingsCheck.h"

#include <ostream>
#include <string>
#include <vector>

namespace tolvane::check {

// Writes the report of a file that `path` names to `out`: what the file is (when that
// matters), the plugin's log lines, every setting the plugin reads with its value and where
// that comes from, then the findings and a summary. Everything of the file is shown escaped
// and the long parts are cut short. For a double-click's window, the log lines have a heading,
// each finding is wrapped at the width of the paragraphs, and the repair is told in the words of
// the window's questions, not by the options of a command line. Returns checkCode of the report.
int writeSettingsReport(const std::string& path, const SettingsReport& report, std::ostream& out,
                        Reader reader = Reader::CommandLine);

// Writes "Settings the plugin reads:" and a line for each setting with its value and source.
void writeSettingsTable(const std::vector<SettingValue>& settings, std::ostream& out);

// Writes the line that says the settings file at `path` cannot be read, and why.
void writeUnreadable(const std::string& path, files::InputRefusal refusal, std::ostream& err);

// Checks the settings file at this path and writes the report to `out` (writeSettingsReport).
// Returns its code, or checkNotChecked with one line on `err` when the file cannot be read.
int checkSettingsFile(const std::string& path, std::ostream& out, std::ostream& err);

} // namespace tolvane::check
