#include "SettingsCheck.h"

#include "FileFindings.h"
#include "FindingCollector.h"
#include "LineReadings.h"
#include "NameHints.h"
#include "NameWarnings.h"
#include "Repair.h"
#include "SettingsDefaults.h"
#include "SettingsLoader.h"
#include "SettingsTable.h"
#include "ShownLines.h"
#include "TextFormat.h"
#include "Translation.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>

namespace tolvane::check {

using language::tr;
using language::trn;

namespace {

// What the plugin's reading of a file leaves that a report tells, gathered a line at a time: the
// settings it reads with the line that set each, its log as a report shows it (ReportLimits.h),
// and its lines counted.
struct PluginReading {
    SettingsStore settings = defaultSettings(); // only the built-in names: no other is read
    std::array<std::size_t, settingsTable.size()> sources{}; // the last line setting each; 0: none
    std::vector<std::string> log; // the first messages, then (once all are in) the last
    std::size_t logged = 0;       // how many messages it logs
    std::size_t lines = 0;
    std::size_t rejected = 0;
};

// The message as the log file keeps it: up to its first NUL byte.
std::string_view asLogged(std::string_view message) {
    return message.substr(0, message.find('\0'));
}

// Walks the plugin's reading of a file: onLine(reading) for each line, and log(message, last)
// for each message it logs, as the log keeps it, in order; `last` for the last of them.
template <typename OnLine, typename Log>
void walkAsThePlugin(std::string_view bytes, OnLine&& onLine, Log&& log) {
    log(asLogged(settingsFileOpeningMessage(settingsFileName.data())), false);
    forEachLineReading(bytes,
                       [&](const LineSpan&, std::string_view, const SettingsLineReading& line) {
                           onLine(line);
                           if (isRejected(line)) {
                               log(asLogged(line.logText), false);
                           }
                       });
    log(asLogged(settingsFileLoadedMessage), true);
}

PluginReading readAsThePlugin(std::string_view bytes) {
    PluginReading reading;
    // A message is kept when a report shows it: one of the first, or the last.
    const auto logged = [&](std::string_view message, bool last) {
        ++reading.logged;
        if (last || reading.log.size() + 1 < shownLogLines) {
            reading.log.emplace_back(message);
        }
    };
    walkAsThePlugin(
        bytes,
        [&](const SettingsLineReading& line) {
            ++reading.lines;
            if (isRejected(line)) {
                ++reading.rejected;
                return;
            }
            if (line.effect != SettingsLineReading::Effect::Assigns) {
                return;
            }
            if (const auto setting = reading.settings.find(line.name);
                setting != reading.settings.end()) {
                setting->second = line.value;
                reading.sources[static_cast<std::size_t>(findBuiltIn(line.name) -
                                                         settingsTable.data())] = reading.lines;
            }
        },
        logged);
    return reading;
}

std::vector<SettingValue> settingValues(const PluginReading& reading) {
    std::vector<SettingValue> settings;
    for (std::size_t row = 0; row < settingsTable.size(); ++row) {
        if (settingsTable[row].use != SettingUse::Read) {
            continue;
        }
        const std::string name{settingsTable[row].name};
        settings.push_back({name, reading.settings.at(name), reading.sources[row]});
    }
    return settings;
}

// The name of a name=value line as its writer meant it (see meantName); none for a line
// without "=".
std::optional<std::string_view> writtenName(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return meantName(line.substr(0, equals));
}

// The names of the file of these lines, when there are some and none is a Tolvane setting or a
// likely misspelling of one.
std::optional<ForeignFile> foreignFile(const FileLines& lines) {
    std::unordered_set<std::string_view> names;
    bool known = false;
    forEachLineSpan(lines.text(), [&](const LineSpan& span) {
        const auto name = known ? std::nullopt : writtenName(lineOf(lines.text(), span));
        if (!name || name->empty()) {
            return;
        }
        known = nearestKnownName(*name).has_value();
        names.insert(*name);
    });
    if (known || names.empty()) {
        return std::nullopt;
    }
    return ForeignFile{lines.size(), names.size()};
}

// Gives each finding and each setting's source the number of its line as an editor shows the
// file (of this text) and a repair numbers it; text after byte 0x1A lies on the last line of the
// line that holds it.
void numberAsShown(std::string_view text, std::size_t lines, SettingsReport& report) {
    std::set<std::size_t> wanted; // indices of shownLineStartsAt: a line's number less one
    for (const Finding& finding : report.findings) {
        wanted.insert(finding.line - 1);
        wanted.insert(finding.line);
    }
    for (const SettingValue& setting : report.settings) {
        wanted.insert(setting.line - 1);
    }
    const std::map<std::size_t, std::size_t> starts = shownLineStartsAt(text, wanted);
    const auto shown = [&](std::size_t line) {
        return line == 0 || line > lines ? line : starts.at(line - 1);
    };
    for (Finding& finding : report.findings) {
        finding.shownLine = finding.subject == Finding::Subject::TextAfterEnd && finding.line > 0 &&
                                    finding.line <= lines
                                ? starts.at(finding.line) - 1
                                : shown(finding.line);
    }
    for (SettingValue& setting : report.settings) {
        setting.line = shown(setting.line);
    }
}

} // namespace

SettingsReport examineSettings(std::string_view bytes) {
    PluginReading reading = readAsThePlugin(bytes);
    SettingsReport report;
    report.encoding = encodingOf(bytes);
    report.settings = settingValues(reading);
    report.log = std::move(reading.log);
    report.logged = reading.logged;
    FindingCollector findings;
    const bool utf16 = isUtf16(report.encoding);
    // The text whose lines the findings number: for a UTF-16 file, the text it holds.
    const text::SharedText fileText(utf16 ? utf16Text(bytes, report.encoding) : std::string(bytes));
    report.read = utf16 ? text::SharedText(bytes) : fileText; // the same bytes, shared
    if (utf16) {
        Finding encoding = utf16Finding(reading.rejected, reading.lines);
        std::string said = std::move(encoding.text);
        findings.add(std::move(encoding), [&] { return std::move(said); });
        findings.aboutResavedText(onceResaved);
    }
    const LineFindings lines =
        findSettingsProblems(fileText, utf16 ? encodingOf(fileText) : report.encoding, findings);
    report.lines = FileLines(fileText);
    report.findings = findings.takeFindings();
    report.unshown = findings.unshown();
    report.foreign = foreignFile(report.lines);
    report.repair = planRepair(bytes, report, lines);
    attachRepairs(report.findings, report.repair);
    numberAsShown(fileText, report.lines.size(), report);
    return report;
}

void forEachLoggedMessage(const SettingsReport& report,
                          const std::function<void(std::string_view)>& visit) {
    if (report.logged == 0) {
        return; // no file read, nothing logged
    }
    walkAsThePlugin(
        report.read, [](const SettingsLineReading&) {},
        [&](std::string_view message, bool) { visit(message); });
}

SettingsReport builtInSettings() {
    SettingsReport report;
    report.settings = settingValues(PluginReading{});
    return report;
}

FindingCounts countFindings(const std::vector<Finding>& findings) {
    FindingCounts counts;
    for (const Finding& finding : findings) {
        countFinding(finding, counts);
    }
    return counts;
}

FindingCounts countFindings(const SettingsReport& report) {
    FindingCounts counts = countFindings(report.findings);
    counts.rejectedLines += report.unshown.counts.rejectedLines;
    counts.warnings += report.unshown.counts.warnings;
    counts.resavedRejectedLines += report.unshown.counts.resavedRejectedLines;
    counts.resavedWarnings += report.unshown.counts.resavedWarnings;
    return counts;
}

std::string onceResaved(std::string_view finding) {
    // TRANSLATORS: a finding about the text of a UTF-16 file as it would be once saved again as
    // ANSI, or the sum of those findings ({finding}). ANSI is what Notepad calls the encoding:
    // keep it as Notepad of your language's Windows names it.
    return text::filled(tr("once saved as ANSI: {finding}"), {{"finding", std::string(finding)}});
}

std::string countedFindings(std::size_t rejectedLines, std::size_t warnings) {
    const std::string rejected = text::filled(
        // TRANSLATORS: a count in a summary: lines the plugin rejects.
        trn("{count} rejected line", "{count} rejected lines", rejectedLines),
        {{"count", language::groupedNumber(rejectedLines)}});
    const std::string warned = text::filled(
        // TRANSLATORS: a count in a summary: "2 warnings".
        trn("{count} warning", "{count} warnings", warnings),
        {{"count", language::groupedNumber(warnings)}});
    if (rejectedLines > 0 && warnings > 0) {
        // TRANSLATORS: a summary of findings: {rejected} is "3 rejected lines", {warnings}
        // "2 warnings".
        return text::filled(tr("{rejected}, {warnings}"),
                            {{"rejected", rejected}, {"warnings", warned}});
    }
    if (rejectedLines > 0) {
        return rejected;
    }
    // TRANSLATORS: the summary of a file without findings.
    return warnings > 0 ? warned : std::string(tr("no problems"));
}

std::string resavedSummary(const FindingCounts& counts) {
    return onceResaved(countedFindings(counts.resavedRejectedLines, counts.resavedWarnings));
}

int checkCode(const SettingsReport& report) {
    const FindingCounts counts = countFindings(report);
    if (counts.rejectedLines > 0) {
        return checkRejected;
    }
    return report.findings.empty() && !misleadsThePlugin(report.encoding) ? checkClean
                                                                          : checkWarnings;
}

std::string foreignSentence(const ForeignFile& foreign, std::string_view name) {
    const std::string lines = text::filled(
        // TRANSLATORS: how many lines the names of a file lie in, within the sentence "... none of
        // its 5 names (in 7 lines) is a Tolvane setting."
        trn("in {count} line", "in {count} lines", foreign.lines),
        {{"count", language::groupedNumber(foreign.lines)}});
    if (foreign.names == 1) {
        // TRANSLATORS: {file} is the settings file as the player named it, {lines} the phrase
        // "in 7 lines". Tolvane.ini is the settings file's name and Tolvane the plugin's: keep
        // them as they are.
        return text::filled(tr("{file} does not look like a Tolvane.ini: its only name ({lines}) "
                               "is not a Tolvane setting."),
                            {{"file", std::string(name)}, {"lines", lines}});
    }
    // TRANSLATORS: {file} is the settings file as the player named it, {lines} the phrase "in 7
    // lines". Tolvane.ini is the settings file's name and Tolvane the plugin's: keep them as
    // they are.
    return text::filled(trn("{file} does not look like a Tolvane.ini: none of its {count} name "
                            "({lines}) is a Tolvane setting.",
                            "{file} does not look like a Tolvane.ini: none of its {count} names "
                            "({lines}) is a Tolvane setting.",
                            foreign.names),
                        {{"file", std::string(name)},
                         {"count", language::groupedNumber(foreign.names)},
                         {"lines", lines}});
}

std::vector<std::string> fileNotes(const SettingsReport& report, std::string_view name) {
    std::vector<std::string> notes;
    if (const auto note = encodingNote(report.encoding)) {
        notes.push_back(*note);
    }
    if (report.foreign) {
        notes.push_back(
            foreignSentence(*report.foreign, name) + " " +
            std::string(
                // TRANSLATORS: follows the sentence that the file does not look like a Tolvane.ini.
                tr("Is it another program's settings file? The details follow.")));
    }
    return notes;
}

} // namespace tolvane::check
