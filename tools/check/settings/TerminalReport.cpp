#include "TerminalReport.h"

#include "RepairReport.h"
#include "ReportLimits.h"
#include "ReportWords.h"
#include "SettingsInput.h"
#include "SettingsTable.h"
#include "SpellingNote.h"
#include "TerminalText.h"
#include "TextFormat.h"
#include "Translation.h"

#include <iomanip>
#include <optional>

namespace tolvane::check {

using language::tr;

namespace {

constexpr int nameColumn = 26;
constexpr int valueColumn = 10;

// The last line of a report: what it found, in numbers.
std::string summary(const SettingsReport& report) {
    if (report.findings.empty()) {
        // TRANSLATORS: the last line of a report on a file without findings.
        return std::string(tr("No problems found."));
    }
    const FindingCounts counts = countFindings(report);
    const std::string counted = countedFindings(counts.rejectedLines, counts.warnings);
    if (isUtf16(report.encoding)) {
        // TRANSLATORS: the last line of a report on a UTF-16 file: {findings} is "3 rejected
        // lines, 2 warnings", {resaved} "once saved as ANSI: 1 warning".
        return text::filled(tr("{findings}; {resaved}."),
                            {{"findings", counted}, {"resaved", resavedSummary(counts)}});
    }
    return counted + ".";
}

// How far a finding's continuation, and the note under it, are indented in a window.
constexpr std::size_t findingIndent = 2;

void writeFindings(const std::string& path, const SettingsReport& report, SpellingNotes& notes,
                   Reader reader, std::ostream& out) {
    const bool window = reader == Reader::Window;
    const std::vector<Finding>& findings = report.findings;
    const std::vector<bool> shown = shownFindings(findings);
    for (std::size_t i = 0; i < findings.size(); ++i) {
        if (!shown[i]) {
            continue;
        }
        const Finding& finding = findings[i];
        const std::string where =
            path +
            (finding.shownLine != 0 ? ":" + std::to_string(finding.shownLine) : std::string()) +
            ": ";
        const std::string line =
            where + labelled(kindWord(finding.kind), notes.marked(finding.text));
        out << (window ? text::hangingText(line, findingIndent) : line) << '\n';
        if (const std::string note = repairNote(finding.repair, reader); !note.empty()) {
            const std::string indent(findingIndent, ' ');
            out << indent
                << (window ? text::hangingText(note, findingIndent,
                                               text::paragraphWidth - findingIndent)
                           : note)
                << '\n';
        }
    }
    for (const std::string& rest : hiddenFindings(findings, report.unshown)) {
        out << path << ": " << rest << '\n';
    }
    if (!findings.empty()) {
        out << '\n';
    }
    // The summary stays the last line, as scripts read it.
    if (const std::string offer = repairOffer(report.repair, reader); !offer.empty()) {
        out << text::wrappedText("", offer) << '\n';
    }
    out << summary(report) << '\n';
}

void writeLog(const SettingsReport& report, Reader reader, std::ostream& out) {
    const std::vector<std::string>& log = report.log;
    if (reader == Reader::Window && !log.empty()) {
        out << logHeading() << '\n';
    }
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (i + 1 == log.size() && !hiddenLogLines(report.logged).empty()) {
            out << hiddenLogLines(report.logged) << '\n';
        }
        out << text::terminalTextCut(log[i], shownLineWidth, cutMark) << '\n';
    }
}

void writeTable(const std::vector<SettingValue>& settings, SpellingNotes& notes,
                std::ostream& out) {
    // TRANSLATORS: heads the table of settings in the terminal's report.
    out << tr("Settings the plugin reads:") << '\n';
    for (const SettingValue& setting : settings) {
        out << "  " << std::left << std::setw(nameColumn) << setting.name << std::right
            << std::setw(valueColumn) << setting.value << "  " << settingSource(setting.line);
        if (const std::string_view remark = notes.forName(setting.name); !remark.empty()) {
            out << "  " << remark;
        }
        out << '\n';
    }
}

} // namespace

void writeSettingsTable(const std::vector<SettingValue>& settings, std::ostream& out) {
    SpellingNotes notes;
    writeTable(settings, notes, out);
}

int writeSettingsReport(const std::string& path, const SettingsReport& report, std::ostream& out,
                        Reader reader) {
    for (const std::string& note : fileNotes(report, text::terminalText(path))) {
        out << text::wrappedText("", note) << '\n';
    }
    writeLog(report, reader, out);
    out << '\n';
    SpellingNotes notes;
    writeTable(report.settings, notes, out);
    out << '\n';
    writeFindings(text::terminalText(path), report, notes, reader, out);
    return checkCode(report);
}

void writeUnreadable(const std::string& path, files::InputRefusal refusal, std::ostream& err) {
    const std::string file = text::terminalText(path);
    const std::string reason = refusalWords(refusal);
    if (!pluginFindsNoFile(refusal)) {
        // TRANSLATORS: {file} is the path given; {reason} says why ("it is a device, not a
        // file").
        err << text::filled(tr("cannot read the settings file {file}: {reason}"),
                            {{"file", file}, {"reason", reason}})
            << '\n';
        return;
    }
    // TRANSLATORS: {file} is the path given; {reason} says why ("there is no such file");
    // {message} is the plugin's own line in its log, which stays in English.
    err << text::filled(tr("cannot read the settings file {file}: {reason} (the plugin would log "
                           "\"{message}\" and use the built-in settings)"),
                        {{"file", file},
                         {"reason", reason},
                         {"message", std::string(settingsFileMissingMessage)}})
        << '\n';
}

int checkSettingsFile(const std::string& path, std::ostream& out, std::ostream& err) {
    const files::InputFile read = readSettingsInput(path);
    if (read.refusal) {
        writeUnreadable(path, *read.refusal, err);
        return checkNotChecked;
    }
    return writeSettingsReport(path, examineSettings(read.bytes), out);
}

} // namespace tolvane::check
