#include "SettingsCheck.h"

#include "NameHints.h"
#include "NameWarnings.h"
#include "Repair.h"
#include "SettingsDefaults.h"
#include "SettingsTable.h"
#include "ShownLines.h"
#include "TextFormat.h"
#include "Translation.h"

#include <algorithm>
#include <map>
#include <set>

namespace tolvane::check {

using language::tr;
using language::trn;

namespace {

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

std::vector<SettingValue> settingValues(const SettingsFileReading& reading) {
    const std::map<std::string, std::size_t> sources = lastAssignments(reading);
    std::vector<SettingValue> settings;
    for (const BuiltInSetting& row : settingsTable) {
        if (row.use != SettingUse::Read) {
            continue;
        }
        const std::string name{row.name};
        const auto source = sources.find(name);
        settings.push_back(
            {name, reading.settings.at(name), source == sources.end() ? 0 : source->second});
    }
    return settings;
}

// The message as the log file keeps it: up to its first NUL byte.
std::string asLogged(const std::string& message) {
    return message.substr(0, message.find('\0'));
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

// The file's names, when there are some and none is a Tolvane setting or a likely misspelling
// of one.
std::optional<ForeignFile> foreignFile(const std::vector<std::string>& lines) {
    std::set<std::string_view> names;
    for (const std::string& line : lines) {
        if (const auto name = writtenName(line); name && !name->empty()) {
            if (nearestKnownName(*name)) {
                return std::nullopt;
            }
            names.insert(*name);
        }
    }
    if (names.empty()) {
        return std::nullopt;
    }
    return ForeignFile{lines.size(), names.size()};
}

SettingsFileReading pluginReading(std::string_view bytes) {
    return readSettingsFile(bytes, settingsFileName.data(), defaultSettings());
}

// The findings about the text a UTF-16 file holds, as they would be once it is re-saved, and
// that text's lines.
void examineResavedText(std::string_view text, SettingsReport& report) {
    SettingsFileReading reading = pluginReading(text);
    for (Finding& finding : findSettingsProblems(text, encodingOf(text), reading)) {
        finding.text = onceResaved(finding.text);
        finding.about = Finding::About::ResavedText;
        report.findings.push_back(std::move(finding));
    }
    report.lines = std::move(reading.lines);
}

// Gives each finding and each setting's source the number of its line as an editor shows the
// file (of this text) and a repair numbers it; text after byte 0x1A lies on the last line of the
// line that holds it.
void numberAsShown(std::string_view text, SettingsReport& report) {
    const std::vector<std::size_t> starts = shownLineStarts(text);
    const auto shown = [&](std::size_t line) {
        return line == 0 || line >= starts.size() ? line : starts[line - 1];
    };
    for (Finding& finding : report.findings) {
        finding.shownLine = finding.subject == Finding::Subject::TextAfterEnd && finding.line > 0 &&
                                    finding.line < starts.size()
                                ? starts[finding.line] - 1
                                : shown(finding.line);
    }
    for (SettingValue& setting : report.settings) {
        setting.line = shown(setting.line);
    }
}

} // namespace

SettingsReport examineSettings(std::string_view bytes) {
    SettingsFileReading reading = pluginReading(bytes);
    SettingsReport report;
    report.encoding = encodingOf(bytes);
    report.settings = settingValues(reading);
    report.log.reserve(reading.logTexts.size());
    for (const std::string& message : reading.logTexts) {
        report.log.push_back(asLogged(message));
    }
    if (isUtf16(report.encoding)) {
        report.findings.push_back(utf16Finding(reading));
        examineResavedText(utf16Text(bytes, report.encoding), report);
    } else {
        report.findings = findSettingsProblems(bytes, report.encoding, reading);
        report.lines = std::move(reading.lines);
    }
    report.foreign = foreignFile(report.lines);
    report.repair = planRepair(bytes, report);
    attachRepairs(report.findings, report.repair);
    numberAsShown(isUtf16(report.encoding) ? utf16Text(bytes, report.encoding) : std::string(bytes),
                  report);
    return report;
}

SettingsReport builtInSettings() {
    SettingsFileReading reading;
    reading.settings = defaultSettings();
    SettingsReport report;
    report.settings = settingValues(reading);
    return report;
}

FindingCounts countFindings(const std::vector<Finding>& findings) {
    FindingCounts counts;
    for (const Finding& finding : findings) {
        const bool resaved = finding.about == Finding::About::ResavedText;
        if (finding.kind == Finding::Kind::Rejected) {
            (resaved ? counts.resavedRejectedLines : counts.rejectedLines) += finding.rejects;
        } else {
            ++(resaved ? counts.resavedWarnings : counts.warnings);
        }
    }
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
    const FindingCounts counts = countFindings(report.findings);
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
