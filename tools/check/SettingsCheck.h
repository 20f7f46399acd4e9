#pragma once
// The settings checker: reads a settings file exactly as the plugin does and reports what the
// plugin would log, the settings it would use, and what in the file may not do what its writer
// meant.

#include "Findings.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Exit codes of a check.
inline constexpr int checkClean = 0;      // nothing to report
inline constexpr int checkWarnings = 1;   // the plugin takes the file, but with surprises
inline constexpr int checkRejected = 2;   // the plugin rejects lines of the file
inline constexpr int checkNotChecked = 3; // the file cannot be read, or bad usage

// A setting the plugin reads, with the value it would use and the line that set it.
struct SettingInForce {
    std::string name;
    std::int32_t value = 0;
    std::size_t line = 0; // 0: the built-in value
};

// What the plugin makes of one settings file.
struct SettingsReport {
    std::vector<std::string> log;         // the plugin's log messages, without stamps
    std::vector<std::string> lines;       // the file's lines as the plugin cuts them
    std::vector<SettingInForce> settings; // every setting the plugin reads, in table order
    std::vector<Finding> findings;        // in line order, then those about the whole file
};

// Reads these bytes as the plugin reads Tolvane.ini (see readAsPlugin, whose exceptions pass).
SettingsReport examineSettings(std::string_view bytes);

// The settings in force when there is no settings file: every built-in value, nothing logged.
SettingsReport builtInSettings();

// checkClean, checkWarnings or checkRejected, by the worst of these findings.
int checkCode(const std::vector<Finding>& findings);

// Writes the report of a file that `path` names to `out`: the plugin's log lines, every
// setting the plugin reads with its value and where that comes from, then the findings and a
// summary. Returns checkCode of its findings.
int writeSettingsReport(const std::string& path, const SettingsReport& report, std::ostream& out);

// Writes "Settings the plugin reads:" and a line for each setting with its value and source.
void writeSettingsTable(const std::vector<SettingInForce>& settings, std::ostream& out);

// Writes "cannot read the settings file PATH ..." with what the plugin would do instead.
void writeUnreadable(const std::string& path, std::ostream& err);

// Checks the settings file at this path and writes the report to `out` (writeSettingsReport).
// Returns its code, or checkNotChecked with one line on `err` when the file cannot be read or
// checked. While it runs, the process's current directory is a private temporary directory
// and the settings store is replaced; both are put back before it returns.
int checkSettingsFile(const std::string& path, std::ostream& out, std::ostream& err);

// Writes what a check reports and what its exit codes mean, for a program's help text.
void explainSettingsCheck(std::ostream& out);

} // namespace tolvane
