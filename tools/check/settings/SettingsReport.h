#pragma once
// What the settings checker makes of one file: the plugin's log and settings, the findings, and
// the repair.

#include "FileEncoding.h"
#include "FileLines.h"
#include "Findings.h"
#include "RepairPlan.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::check {

// One setting the plugin reads: the value it would use and its source, the line that set it.
struct SettingValue {
    std::string name;
    std::int32_t value = 0;
    std::size_t line = 0; // as an editor shows the file (ShownLines.h); 0: the built-in value
};

// A file whose names are none of them Tolvane's: likely another program's settings.
struct ForeignFile {
    std::size_t lines = 0;
    std::size_t names = 0; // distinct names of name=value lines
};

// What the plugin makes of one settings file.
struct SettingsReport {
    // The plugin's log messages as the log keeps them, those a report shows (ReportLimits.h):
    // the first few and the last.
    std::vector<std::string> log;
    std::size_t logged = 0; // how many it logs: those past `log` are left out before its last
    text::SharedText read;  // the bytes the plugin reads, for all it logs (forEachLoggedMessage)
    // The lines the findings number: the file's lines as the plugin cuts them, or for a UTF-16
    // file those of the text it holds.
    FileLines lines;
    std::vector<SettingValue> settings; // every setting the plugin reads, in table order
    // The findings a report shows (ReportLimits.h): in line order, then those about the whole
    // file; for a UTF-16 file, the one about its encoding and then those about the text it holds.
    std::vector<Finding> findings;
    UnshownFindings unshown;            // the findings past those, counted
    FileEncoding encoding;              // what the bytes are
    std::optional<ForeignFile> foreign; // when none of its names is a Tolvane setting
    RepairPlan repair;                  // what --fix does to the file
};

// The report without its repair, for a text that tells nothing of the repair: a large file's
// repair keeps a record for each line it leaves, not worth a copy. (Beside the struct, so that a
// member added there is added here.)
inline SettingsReport withoutRepair(const SettingsReport& report) {
    SettingsReport copy;
    copy.log = report.log;
    copy.logged = report.logged;
    copy.read = report.read;
    copy.lines = report.lines;
    copy.settings = report.settings;
    copy.findings = report.findings;
    copy.unshown = report.unshown;
    copy.encoding = report.encoding;
    copy.foreign = report.foreign;
    return copy;
}

} // namespace tolvane::check
