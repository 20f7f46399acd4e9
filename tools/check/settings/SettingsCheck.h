#pragma once
// The settings checker's examination of a file: reads a settings file exactly as the plugin
// does and tells what the plugin would log, the settings it would use, and what in the file may
// not do what its writer meant.

#include "SettingsReport.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::check {

// Exit codes of a check.
inline constexpr int checkClean = 0;      // nothing to report
inline constexpr int checkWarnings = 1;   // the plugin takes the file, but with surprises
inline constexpr int checkRejected = 2;   // the plugin rejects lines of the file
inline constexpr int checkNotChecked = 3; // the file cannot be read, or bad usage

// Reads these bytes as the plugin reads its settings file, without a side effect.
SettingsReport examineSettings(std::string_view bytes);

// The settings in force when there is no settings file: every built-in value, nothing logged.
SettingsReport builtInSettings();

// Calls visit(message) with every message the plugin logs for the report's file, in order, as
// the log keeps it (up to its first NUL byte); none when it read no file. The report itself
// keeps only those a report shows (SettingsReport::log).
void forEachLoggedMessage(const SettingsReport& report,
                          const std::function<void(std::string_view)>& visit);

// How much the findings find (FindingCounts, Findings.h).
FindingCounts countFindings(const std::vector<Finding>& findings);

// How much a report finds: the findings it shows and those it leaves out.
FindingCounts countFindings(const SettingsReport& report);

// checkClean, checkWarnings or checkRejected, by the worst of the report's findings and its
// file's encoding.
int checkCode(const SettingsReport& report);

// A finding about a UTF-16 file's text once re-saved, or their sum, in the language in use:
// "once saved as ANSI: 1 warning".
std::string onceResaved(std::string_view finding);

// "N rejected lines, M warnings", leaving out what there is none of; "no problems" for none of
// either.
std::string countedFindings(std::size_t rejectedLines, std::size_t warnings);

// What would still be wrong with a UTF-16 file once it is re-saved: "once saved as ANSI: " and
// the counted findings, or "no problems".
std::string resavedSummary(const FindingCounts& counts);

// That the file does not look like a Tolvane settings file, in a sentence; `name` is the file
// as the player named it.
std::string foreignSentence(const ForeignFile& foreign, std::string_view name);

// The sentences about the file as a whole that a report puts first: its encoding, and that
// it does not look like a Tolvane settings file.
std::vector<std::string> fileNotes(const SettingsReport& report, std::string_view name);

} // namespace tolvane::check
