#pragma once
// The settings checker: reads a settings file exactly as the plugin does and reports what the
// plugin would log, the settings it would use, and what in the file may not do what its writer
// meant.

#include "FileEncoding.h"
#include "Findings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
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

// A file whose names are none of them Tolvane's: likely another program's settings.
struct ForeignFile {
    std::size_t lines = 0;
    std::size_t names = 0; // distinct names of name=value lines
};

// What the plugin makes of one settings file.
struct SettingsReport {
    std::vector<std::string> log;         // the plugin's log messages, as the log keeps them
    std::vector<std::string> lines;       // the file's lines as the plugin cuts them
    std::vector<SettingInForce> settings; // every setting the plugin reads, in table order
    std::vector<Finding> findings;        // in line order, then those about the whole file
    FileEncoding encoding;                // what the bytes are
    std::optional<ForeignFile> foreign;   // when none of its names is a Tolvane setting
};

// How many findings of one topic, and how many log lines, a report shows before it sums up the
// rest: a screenful each.
inline constexpr std::size_t shownPerTopic = 10;
inline constexpr std::size_t shownLogLines = 12;
// How many characters of a line of the file a report shows before it cuts the line.
inline constexpr std::size_t shownLineWidth = 160;

// Reads these bytes as the plugin reads Tolvane.ini, without a side effect.
SettingsReport examineSettings(std::string_view bytes);

// The settings in force when there is no settings file: every built-in value, nothing logged.
SettingsReport builtInSettings();

// checkClean, checkWarnings or checkRejected, by the worst of the report's findings and its
// file's encoding.
int checkCode(const SettingsReport& report);

// The sentences about the file as a whole that a report puts first: its encoding, and that
// it does not look like a Tolvane.ini. `name` is the file as the player named it.
std::vector<std::string> fileNotes(const SettingsReport& report, std::string_view name);

// Whether the finding is one of the first shownPerTopic of its topic, which a report shows.
std::vector<bool> shownFindings(const std::vector<Finding>& findings);

// The findings of each topic past shownPerTopic, as "and N more ..." sentences.
std::vector<std::string> hiddenFindings(const std::vector<Finding>& findings);

// Whether a report shows the log line at `index` of `count`: the first shownLogLines - 1 and
// the last.
bool logLineShown(std::size_t index, std::size_t count);

// The sentence that stands, before the last log line, for the log lines a report leaves out;
// empty when it leaves out none.
std::string hiddenLogLines(std::size_t count);

// Writes the report of a file that `path` names to `out`: what the file is (when that
// matters), the plugin's log lines, every setting the plugin reads with its value and where
// that comes from, then the findings and a summary. Everything of the file is shown escaped
// and the long parts are cut short. Returns checkCode of the report.
int writeSettingsReport(const std::string& path, const SettingsReport& report, std::ostream& out);

// Writes "Settings the plugin reads:" and a line for each setting with its value and source.
void writeSettingsTable(const std::vector<SettingInForce>& settings, std::ostream& out);

// Writes "cannot read the settings file PATH ..." with what the plugin would do instead.
void writeUnreadable(const std::string& path, std::ostream& err);

// Checks the settings file at this path and writes the report to `out` (writeSettingsReport).
// Returns its code, or checkNotChecked with one line on `err` when the file cannot be read.
int checkSettingsFile(const std::string& path, std::ostream& out, std::ostream& err);

// Writes what a check reports and what its exit codes mean, for a program's help text.
void explainSettingsCheck(std::ostream& out);

} // namespace tolvane
