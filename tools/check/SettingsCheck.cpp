/*
 * Reads a settings file as the plugin would and reports the result as text and an exit code.
 * examineSettings gathers everything into a SettingsReport: encoding, values in force, findings,
 * log messages and the file's lines. The writing functions then only format that report, so
 * reading and output stay apart. checkSettingsFile runs the whole path from a file name to the
 * code, and builtInSettings fills the same structure when there is no file.
 */
#include "SettingsCheck.h"

#include "FileBytes.h"
#include "NameHints.h"
#include "SettingsDefaults.h"
#include "TerminalText.h"
#include "TextFormat.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <set>

namespace tolvane {

namespace {

constexpr int nameColumn = 26;
constexpr int valueColumn = 10;
constexpr const char* settingsFileName = "Tolvane.ini";

// The number of the last line that assigned each name; names no line assigned are absent.
std::map<std::string, std::size_t> lastAssignments(const SettingsFileReading& reading) {
    std::map<std::string, std::size_t> lines;
    for (std::size_t i = 0; i < reading.lineReadings.size(); ++i) {
        const SettingsLineReading& line = reading.lineReadings[i];
        if (line.effect == SettingsLineReading::Effect::Assigns) {
            lines[line.name] = i + 1;
        }
    }
    return lines;
}

std::vector<SettingInForce> settingsInForce(const SettingsFileReading& reading) {
    const std::map<std::string, std::size_t> sources = lastAssignments(reading);
    std::vector<SettingInForce> settings;
    for (const DefaultSetting& setting : SettingsDefaults) {
        // Settings that are stored but never read are left out of the table, as their values have
        // no effect.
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

// The message as the log file keeps it: up to its first NUL byte.
std::string asLogged(const std::string& message) {
    // Without a NUL byte `find` returns npos and the whole message is kept.
    return message.substr(0, message.find('\0'));
}

// The name of a name=value line as its writer meant it (see meantName), with the NUL bytes of
// UTF-16 taken out; none for a line without "=".
std::optional<std::string> writtenName(std::string_view line, bool utf16) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    std::string name(line.substr(0, equals));
    if (utf16) {
        // In UTF-16 each ASCII letter comes with a zero byte, so "E\0n\0" becomes "En" and can be
        // compared with the known names.
        std::erase(name, '\0');
    }
    // meantName returns a view into the local `name`, so the result is copied before that string
    // goes away.
    return std::string(meantName(name));
}

// The file's names, when there are some and none is a Tolvane setting or a likely misspelling
// of one.
std::optional<ForeignFile> foreignFile(const SettingsFileReading& reading,
                                       const FileEncoding& encoding) {
    // A set, so that a name repeated on many lines counts once.
    std::set<std::string> names;
    for (const std::string& line : reading.lines) {
        if (const auto name = writtenName(line, isUtf16(encoding)); name && !name->empty()) {
            // A single name that is known, or close to a known one, is enough to settle that the
            // file is not foreign.
            if (nearestKnownName(*name)) {
                return std::nullopt;
            }
            names.insert(*name);
        }
    }
    // A file without names, such as an empty one or one of bare text, gives no ground for calling
    // it another program's.
    if (names.empty()) {
        return std::nullopt;
    }
    // The first number covers all lines of the file, including those that hold no name.
    return ForeignFile{reading.lines.size(), names.size()};
}

std::string topicSummary(Finding::Topic topic, std::size_t count) {
    switch (topic) {
    case Finding::Topic::Encoding:
        return "and " + text::counted(count, "more line") +
               " that the file's encoding or line ends spoil";
    case Finding::Topic::Shape:
        return "and " + text::counted(count, "more line") + " not of the form name=value";
    case Finding::Topic::Value:
        return "and " + text::counted(count, "more line") + " whose value is not a number";
    case Finding::Topic::Name:
        return "and " + text::counted(count, "more name") + " that nothing reads";
    case Finding::Topic::Other:
        break;
    }
    return "and " + text::counted(count, "more finding");
}

// `path` is written as it stands, so the caller passes it through terminalText first.
void writeFindings(const std::string& path, const std::vector<Finding>& findings,
                   std::ostream& out) {
    const std::vector<bool> shown = shownFindings(findings);
    for (std::size_t i = 0; i < findings.size(); ++i) {
        if (!shown[i]) {
            continue;
        }
        const Finding& finding = findings[i];
        out << path;
        if (finding.line != 0) {
            out << ':' << finding.line;
        }
        out << (finding.kind == Finding::Kind::Rejected ? ": rejected: " : ": warning: ")
            << finding.text << '\n';
    }
    for (const std::string& rest : hiddenFindings(findings)) {
        out << path << ": " << rest << '\n';
    }
    if (!findings.empty()) {
        out << '\n';
    }
    // Counted over all findings, the hidden ones included, so the summary gives the true totals
    // even when the list above is cut.
    const auto rejected = static_cast<std::size_t>(
        std::ranges::count(findings, Finding::Kind::Rejected, &Finding::kind));
    const std::size_t warnings = findings.size() - rejected;
    if (findings.empty()) {
        out << "No problems found.\n";
        return;
    }
    // A part whose count is 0 stays empty and the comma appears only between two parts: "1
    // rejected line, 2 warnings." or just "2 warnings."
    const std::string rejectedPart = rejected > 0 ? text::counted(rejected, "rejected line") : "";
    const std::string warningPart = warnings > 0 ? text::counted(warnings, "warning") : "";
    out << rejectedPart << (rejected > 0 && warnings > 0 ? ", " : "") << warningPart << ".\n";
}

void writeLog(const std::vector<std::string>& log, std::ostream& out) {
    for (std::size_t i = 0; i < log.size(); ++i) {
        // The count of hidden lines goes just before the last message, where the gap is. With a
        // limit of 12 and 20 messages the output is 11 messages, the line counting 8 more, then
        // message 20.
        if (i + 1 == log.size() && !hiddenLogLines(log.size()).empty()) {
            out << hiddenLogLines(log.size()) << '\n';
        }
        if (logLineShown(i, log.size())) {
            out << terminalTextCut(log[i], shownLineWidth) << '\n';
        }
    }
}

} // namespace

SettingsReport examineSettings(std::string_view bytes) {
    SettingsFileReading reading = readSettingsFile(bytes, settingsFileName, defaultSettings());
    SettingsReport report;
    report.encoding = encodingOf(bytes);
    report.settings = settingsInForce(reading);
    report.findings = findSettingsProblems(bytes, report.encoding, reading);
    report.foreign = foreignFile(reading, report.encoding);
    report.log.reserve(reading.logTexts.size());
    for (const std::string& message : reading.logTexts) {
        report.log.push_back(asLogged(message));
    }
    // Moved out last, because the search for problems and the foreign-file test above still read
    // these lines.
    report.lines = std::move(reading.lines);
    return report;
}

SettingsReport builtInSettings() {
    SettingsFileReading reading;
    reading.settings = defaultSettings();
    SettingsReport report;
    report.settings = settingsInForce(reading);
    return report;
}

int checkCode(const SettingsReport& report) {
    // Rejected lines outrank warnings, so one of them decides the code whatever else was found.
    if (std::ranges::any_of(report.findings, [](const Finding& finding) {
            return finding.kind == Finding::Kind::Rejected;
        })) {
        return checkRejected;
    }
    // An encoding that misleads the plugin counts as a warning even when no finding was recorded
    // for it.
    return report.findings.empty() && !misleadsThePlugin(report.encoding) ? checkClean
                                                                          : checkWarnings;
}

// `name` goes into the note unchanged, so it must already be in a form fit for the place where the
// notes are shown.
std::vector<std::string> fileNotes(const SettingsReport& report, std::string_view name) {
    std::vector<std::string> notes;
    if (const auto note = encodingNote(report.encoding)) {
        notes.push_back(*note);
    }
    if (report.foreign) {
        notes.push_back(std::string(name) + " does not look like a Tolvane.ini: none of its " +
                        text::counted(report.foreign->names, "name") + " (in " +
                        text::counted(report.foreign->lines, "line") +
                        ") is a Tolvane setting. Is it another program's settings file? The "
                        "details follow.");
    }
    return notes;
}

std::vector<bool> shownFindings(const std::vector<Finding>& findings) {
    std::map<Finding::Topic, std::size_t> seen;
    std::vector<bool> shown;
    shown.reserve(findings.size());
    for (const Finding& finding : findings) {
        // Findings keep their order and each topic has its own allowance, so many misspelled names
        // cannot crowd out a single bad value.
        shown.push_back(++seen[finding.topic] <= shownPerTopic);
    }
    return shown;
}

std::vector<std::string> hiddenFindings(const std::vector<Finding>& findings) {
    std::map<Finding::Topic, std::size_t> counts;
    for (const Finding& finding : findings) {
        ++counts[finding.topic];
    }
    std::vector<std::string> rest;
    // The map is ordered by topic, so the summaries follow the order of the enumerators and not
    // that of the findings in the file.
    for (const auto& [topic, count] : counts) {
        if (count > shownPerTopic) {
            rest.push_back(topicSummary(topic, count - shownPerTopic));
        }
    }
    return rest;
}

// The last line is always shown, as it tells how the loading ended; one place of the limit is
// reserved for it.
bool logLineShown(std::size_t index, std::size_t count) {
    return index + 1 < shownLogLines || index + 1 == count;
}

std::string hiddenLogLines(std::size_t count) {
    if (count <= shownLogLines) {
        return {};
    }
    return "[... and " + text::counted(count - shownLogLines, "more line") + " like these]";
}

void writeSettingsTable(const std::vector<SettingInForce>& settings, std::ostream& out) {
    out << "Settings the plugin reads:\n";
    for (const SettingInForce& setting : settings) {
        // A width applies only to the next item and is therefore set for each one, while left and
        // right stay in force until changed. A name longer than its column is not cut but pushes
        // the value to the right.
        out << "  " << std::left << std::setw(nameColumn) << setting.name << std::right
            << std::setw(valueColumn) << setting.value << "  "
            << (setting.line == 0 ? "default" : "line " + std::to_string(setting.line)) << '\n';
    }
}

int writeSettingsReport(const std::string& path, const SettingsReport& report, std::ostream& out) {
    // The path is converted here for display, while the original bytes are kept for opening the
    // file.
    for (const std::string& note : fileNotes(report, terminalText(path))) {
        out << text::wrappedText("", note) << '\n';
    }
    writeLog(report.log, out);
    out << '\n';
    writeSettingsTable(report.settings, out);
    out << '\n';
    writeFindings(terminalText(path), report.findings, out);
    // The code depends on the report alone, not on what was printed, so findings that were hidden
    // still count.
    return checkCode(report);
}

void writeUnreadable(const std::string& path, std::ostream& err) {
    err << "cannot read the settings file " << terminalText(path)
        << " (the plugin would log \"Unable to load from data file, please make sure it "
           "exists.\" and use the built-in settings)\n";
}

int checkSettingsFile(const std::string& path, std::ostream& out, std::ostream& err) {
    const std::optional<std::string> bytes = readFileBytes(path.c_str());
    // Only a failed read ends here. An empty file gives an empty string, not an empty optional,
    // and is examined like any other.
    if (!bytes) {
        writeUnreadable(path, err);
        return checkNotChecked;
    }
    return writeSettingsReport(path, examineSettings(*bytes), out);
}
void explainSettingsCheck(std::ostream& out) {
    // The limits of 10 findings and 12 log lines and the exit codes are written out by hand, so a
    // change to those constants needs a change here. The text must not contain a closing
    // parenthesis directly followed by a double quote, which would end the raw string.
    out << R"(The file is read exactly as the plugin reads Tolvane.ini at start-up. The report
gives, in this order:
  - what the file is, when that matters: UTF-16 (Notepad's "Unicode"), which
    the plugin cannot read, UTF-8 with a byte-order mark, another code page, or
    lines that end with a carriage return alone; and that the file does not
    look like a Tolvane.ini when none of its names is a Tolvane setting;
  - the lines the plugin would write to Tolvane.log for it, without their time
    stamps (the check writes no log of its own and leaves any Tolvane.log alone);
  - every setting the plugin reads, with the value it would use and where that
    comes from: "default" (built in) or "line N" (the last line that set it);
  - FILE:N: rejected: ...   a line the plugin logs and ignores, and everything
                            wrong with it;
    FILE:N: warning: ...    something the plugin ignores without a word, or a
    FILE: warning: ...      combination of settings with a surprising effect;
  - a summary.
Text of the file is shown as it is when it is visible (ASCII or UTF-8), and
otherwise escaped (\t, \r, \xNN). Long lines are cut, and past 10 findings of
one kind (and 12 log lines) the rest is counted, not shown.

Warnings are given for:
  - names that nothing reads, with the known name meant when it is really close
    (a difference of case, one or two typing slips); names are exact and
    case-sensitive, so "EnableHintWind" is not the setting "EnalbeHintWind";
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
