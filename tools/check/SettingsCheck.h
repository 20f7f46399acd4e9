#pragma once
// The settings checker: reads a settings file exactly as the plugin does and reports what the
// plugin would log, the settings it would use, and what in the file may not do what its writer
// meant.

#include <ostream>
#include <string>

namespace tolvane {

// Exit codes of a check.
inline constexpr int checkClean = 0;      // nothing to report
inline constexpr int checkWarnings = 1;   // the plugin takes the file, but with surprises
inline constexpr int checkRejected = 2;   // the plugin rejects lines of the file
inline constexpr int checkNotChecked = 3; // the file cannot be read, or bad usage

// Checks the settings file at this path and writes the report to `out`: first the plugin's log
// lines for it without stamps, then every setting the plugin reads with its value and where
// that comes from, then the findings and a summary. Returns checkClean, checkWarnings or
// checkRejected; returns checkNotChecked with one line on `err` when the file cannot be read or
// checked. While it runs, the process's current directory is a private temporary directory
// and the settings store is replaced; both are put back before it returns.
int checkSettingsFile(const std::string& path, std::ostream& out, std::ostream& err);

// Writes what a check reports and what its exit codes mean, for a program's help text.
void explainSettingsCheck(std::ostream& out);

} // namespace tolvane
