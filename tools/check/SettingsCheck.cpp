#include "SettingsCheck.h"

#include "FileBytes.h"
#include "Findings.h"
#include "NameHints.h"
#include "PluginReading.h"
#include "SettingsDefaults.h"

#include <exception>
#include <iomanip>
#include <map>
#include <optional>
#include <string_view>

namespace tolvane {

namespace {

constexpr int nameColumn = 26;
constexpr int valueColumn = 10;

// The number of the last line that assigned each name; names no line assigned are absent.
std::map<std::string, std::size_t> lastAssignments(const PluginReading& reading) {
    std::map<std::string, std::size_t> lines;
    for (std::size_t i = 0; i < reading.outcomes.size(); ++i) {
        if (reading.outcomes[i].kind == LineOutcome::Kind::Assigned) {
            lines[reading.outcomes[i].name] = i + 1;
        }
    }
    return lines;
}

void writeSettings(const PluginReading& reading, std::ostream& out) {
    const std::map<std::string, std::size_t> sources = lastAssignments(reading);
    out << "Settings the plugin reads:\n";
    for (const DefaultSetting& setting : SettingsDefaults) {
        if (!isReadSetting(setting.name)) {
            continue;
        }
        const std::string name{setting.name};
        const auto source = sources.find(name);
        out << "  " << std::left << std::setw(nameColumn) << name << std::right
            << std::setw(valueColumn) << reading.settings.at(name) << "  "
            << (source == sources.end() ? "default" : "line " + std::to_string(source->second))
            << '\n';
    }
}

std::string counted(std::size_t count, std::string_view what) {
    return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

int writeFindings(const std::string& path, const std::vector<Finding>& findings,
                  std::ostream& out) {
    std::size_t rejected = 0;
    std::size_t warnings = 0;
    for (const Finding& finding : findings) {
        const bool isRejected = finding.kind == Finding::Kind::Rejected;
        (isRejected ? rejected : warnings) += 1;
        out << path;
        if (finding.line != 0) {
            out << ':' << finding.line;
        }
        out << (isRejected ? ": rejected: " : ": warning: ") << finding.text << '\n';
    }
    if (!findings.empty()) {
        out << '\n';
    }
    if (rejected + warnings == 0) {
        out << "No problems found.\n";
        return checkClean;
    }
    const std::string rejectedPart = rejected > 0 ? counted(rejected, "rejected line") : "";
    const std::string warningPart = warnings > 0 ? counted(warnings, "warning") : "";
    out << rejectedPart << (rejected > 0 && warnings > 0 ? ", " : "") << warningPart << ".\n";
    return rejected > 0 ? checkRejected : checkWarnings;
}

} // namespace

int checkSettingsFile(const std::string& path, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> bytes = readFileBytes(path.c_str());
    if (!bytes) {
        err << "cannot read the settings file " << path
            << " (the plugin would log \"Unable to load from data file, please make sure it "
               "exists.\" and use the built-in settings)\n";
        return checkNotChecked;
    }
    PluginReading reading;
    try {
        reading = readAsPlugin(*bytes);
    } catch (const std::exception& problem) {
        err << "cannot check the settings file " << path << ": " << problem.what() << '\n';
        return checkNotChecked;
    }
    for (const std::string& message : reading.log) {
        out << message << '\n';
    }
    out << '\n';
    writeSettings(reading, out);
    out << '\n';
    return writeFindings(path, findSettingsProblems(*bytes, reading), out);
}

void explainSettingsCheck(std::ostream& out) {
    out << R"(The file is read exactly as the plugin reads Tolvane.ini at start-up. The report
gives, in this order:
  - the lines the plugin would write to Tolvane.log for it, without their time
    stamps (the check writes no log of its own and leaves any Tolvane.log alone);
  - every setting the plugin reads, with the value it would use and where that
    comes from: "default" (built in) or "line N" (the last line that set it);
  - FILE:N: rejected: ...   a line the plugin logs and ignores, and why;
    FILE:N: warning: ...    something the plugin ignores without a word, or a
    FILE: warning: ...      combination of settings with a surprising effect;
  - a summary.

Warnings are given for:
  - names that nothing reads, with the nearest known name (names are exact and
    case-sensitive, so "EnableHintWind" is not the setting "EnalbeHintWind");
  - names with blanks around them, or that begin with "#" (comments begin with
    ";", "/", "[" or "\" as the very first byte of the line);
  - a byte-order mark at the start of the file;
  - "AutomaticallyTriggerHints" or "UsePaths" set to anything but their built-in
    value: the plugin stores both but nothing reads them;
  - a name set on several lines (only the last counts);
  - text after a byte 0x1A (Ctrl-Z), which ends the file for the plugin;
  - "Enabled" 0, "EnalbeHintWind" 0, an "AutomaticTriggersInterval" not longer
    than "HintDuration" (hints never end), a "HintDuration" of 0, and a
    "HintWindSpeed" equal to "NormalWindSpeed".

Exit codes:
  0  the plugin reads the file as written, nothing to report
  1  the plugin takes every line, but there are warnings
  2  the plugin rejects lines of the file
  3  the file cannot be read (or the command was used wrongly)
)";
}

} // namespace tolvane
