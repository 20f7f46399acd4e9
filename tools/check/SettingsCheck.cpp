#include "SettingsCheck.h"

#include "FileBytes.h"
#include "Findings.h"
#include "NameHints.h"
#include "PluginReading.h"
#include "SettingsDefaults.h"

#include <algorithm>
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

std::vector<SettingInForce> settingsInForce(const PluginReading& reading) {
    const std::map<std::string, std::size_t> sources = lastAssignments(reading);
    std::vector<SettingInForce> settings;
    for (const DefaultSetting& setting : SettingsDefaults) {
        if (!isReadSetting(setting.name)) {
            continue;
        }
        const std::string name{setting.name};
        const auto source = sources.find(name);
        settings.push_back(
            {name, reading.settings.at(name), source == sources.end() ? 0 : source->second});
    }
    return settings;
}

std::string counted(std::size_t count, std::string_view what) {
    return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

void writeFindings(const std::string& path, const std::vector<Finding>& findings,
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
        return;
    }
    const std::string rejectedPart = rejected > 0 ? counted(rejected, "rejected line") : "";
    const std::string warningPart = warnings > 0 ? counted(warnings, "warning") : "";
    out << rejectedPart << (rejected > 0 && warnings > 0 ? ", " : "") << warningPart << ".\n";
}

} // namespace

SettingsReport examineSettings(std::string_view bytes) {
    PluginReading reading = readAsPlugin(bytes);
    SettingsReport report;
    report.settings = settingsInForce(reading);
    report.findings = findSettingsProblems(bytes, reading);
    report.log = std::move(reading.log);
    report.lines = std::move(reading.lines);
    return report;
}

SettingsReport builtInSettings() {
    PluginReading reading;
    reading.settings = defaultSettings();
    SettingsReport report;
    report.settings = settingsInForce(reading);
    return report;
}

int checkCode(const std::vector<Finding>& findings) {
    if (findings.empty()) {
        return checkClean;
    }
    return std::ranges::any_of(
               findings,
               [](const Finding& finding) { return finding.kind == Finding::Kind::Rejected; })
               ? checkRejected
               : checkWarnings;
}

void writeSettingsTable(const std::vector<SettingInForce>& settings, std::ostream& out) {
    out << "Settings the plugin reads:\n";
    for (const SettingInForce& setting : settings) {
        out << "  " << std::left << std::setw(nameColumn) << setting.name << std::right
            << std::setw(valueColumn) << setting.value << "  "
            << (setting.line == 0 ? "default" : "line " + std::to_string(setting.line)) << '\n';
    }
}

int writeSettingsReport(const std::string& path, const SettingsReport& report, std::ostream& out) {
    for (const std::string& message : report.log) {
        out << message << '\n';
    }
    out << '\n';
    writeSettingsTable(report.settings, out);
    out << '\n';
    writeFindings(path, report.findings, out);
    return checkCode(report.findings);
}

void writeUnreadable(const std::string& path, std::ostream& err) {
    err << "cannot read the settings file " << path
        << " (the plugin would log \"Unable to load from data file, please make sure it "
           "exists.\" and use the built-in settings)\n";
}

int checkSettingsFile(const std::string& path, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> bytes = readFileBytes(path.c_str());
    if (!bytes) {
        writeUnreadable(path, err);
        return checkNotChecked;
    }
    SettingsReport report;
    try {
        report = examineSettings(*bytes);
    } catch (const std::exception& problem) {
        err << "cannot check the settings file " << path << ": " << problem.what() << '\n';
        return checkNotChecked;
    }
    return writeSettingsReport(path, report, out);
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
