#include "Repair.h"

#include "LineSpans.h"
#include "LineText.h"
#include "RepairCheck.h"
#include "ReportWords.h"
#include "ShownLines.h"
#include "TextFormat.h"
#include "Translation.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace tolvane::check {

using language::tr;

namespace {

// The report's lines that a finding about the line itself (its shape, value or name) is about.
std::set<std::size_t> linesWithFindings(const SettingsReport& report) {
    std::set<std::size_t> lines;
    for (const Finding& finding : report.findings) {
        if (finding.subject == Finding::Subject::Line && finding.line > 0) {
            lines.insert(finding.line);
        }
    }
    return lines;
}

// The file's text once the repairs of the file as a whole are made, and where each of the
// report's lines went in it.
struct MendedFile {
    std::string text;
    std::vector<FileRepair> repairs;
    bool loneCarriageReturns = false; // the file ended its lines with CR alone
    // For each of the report's lines, the first of the text's lines it became; one more at the
    // end, for the line after the last.
    std::vector<std::size_t> firstLines;
    std::vector<std::size_t> mendedLines; // the report's lines whose carriage returns now end lines
};

MendedFile mendFile(std::string_view bytes, const SettingsReport& report) {
    MendedFile mended;
    std::string source(isUtf16(report.encoding) ? utf16Text(bytes, report.encoding) : bytes);
    if (isUtf16(report.encoding)) {
        mended.repairs.push_back({FileRepair::Kind::FromUtf16,
                                  std::string(
                                      // TRANSLATORS: what a repair did to the whole file.
                                      tr("saved as UTF-8, which the plugin reads (it was "
                                         "UTF-16)")),
                                  {}});
    }
    if (source.starts_with(byteOrderMark)) {
        // A mark written twice over is as invisible as one.
        std::size_t marks = 0;
        while (source.substr(marks).starts_with(byteOrderMark)) {
            marks += byteOrderMark.size();
        }
        source.erase(0, marks);
        mended.repairs.push_back({FileRepair::Kind::ByteOrderMark,
                                  std::string(
                                      // TRANSLATORS: what a repair did to the whole file.
                                      tr("the byte-order mark before the first line "
                                         "removed")),
                                  {1}});
    }
    mended.loneCarriageReturns = endsLinesWithCarriageReturns(source);
    const LineSpans spans = lineSpans(source);
    std::string& text = mended.text;
    text.reserve(source.size() + 16);
    std::size_t textLine = 1;
    for (std::size_t i = 0; i < spans.lines.size(); ++i) {
        const std::string_view line = lineOf(source, spans.lines[i]);
        mended.firstLines.push_back(textLine);
        if (breaksAtCarriageReturns(line, mended.loneCarriageReturns)) {
            mended.mendedLines.push_back(i + 1);
            for (const char byte : line) {
                text += byte;
                if (byte == '\r') {
                    text += '\n';
                    ++textLine;
                }
            }
        } else {
            text.append(line);
        }
        text.append(lineEndOf(source, spans.lines[i]));
        ++textLine;
    }
    mended.firstLines.push_back(textLine);
    text.append(source.substr(spans.tail));
    if (!mended.mendedLines.empty()) {
        mended.repairs.push_back({FileRepair::Kind::LoneCarriageReturns,
                                  std::string(
                                      // TRANSLATORS: what a repair did to the whole file.
                                      tr("a line feed put after each carriage return "
                                         "that ends a line")),
                                  mended.mendedLines});
    }
    return mended;
}

// The plan that repairs nothing, for the reason given.
RepairPlan nothingRepaired(std::string_view bytes, Unrepairable why) {
    RepairPlan plan;
    plan.text = bytes;
    plan.unrepaired.push_back({0, 0, why, unrepairableText(why)});
    return plan;
}

// The lines of the text that set each setting, as their writers meant them.
std::map<const BuiltInSetting*, std::vector<std::size_t>>
linesBySetting(const std::vector<LineRepair>& repairs) {
    std::map<const BuiltInSetting*, std::vector<std::size_t>> lines;
    for (std::size_t i = 0; i < repairs.size(); ++i) {
        if (repairs[i].setting != nullptr) {
            lines[repairs[i].setting].push_back(i + 1);
        }
    }
    return lines;
}

std::string setOnSeveralLines(const BuiltInSetting& setting,
                              const std::vector<std::size_t>& lines) {
    // TRANSLATORS: why a repair leaves these lines as they are: {name} is a setting's name, in
    // quotes; {lines} lists line numbers ("2, 5 and 9", "3 to 6").
    return text::filled(tr("{name} is set on lines {lines} and only the last counts: keep the one "
                           "you mean"),
                        {{"name", quoted(setting.name)}, {"lines", listedLineNumbers(lines)}});
}

// Moves the changes of these lines to the unrepaired, as unconfirmed.
void dropChanges(RepairPlan& plan, const std::vector<std::size_t>& lines) {
    std::erase_if(plan.changes, [&](const LineChange& change) {
        if (!std::ranges::binary_search(lines, change.line)) {
            return false;
        }
        plan.unrepaired.push_back({change.line, change.reportLine, Unrepairable::Unconfirmed,
                                   unrepairableText(Unrepairable::Unconfirmed)});
        return true;
    });
}

// Leaves out every change the plugin's reading does not confirm; false when the reading goes
// wrong without any change to blame.
bool keepConfirmedChanges(RepairPlan& plan) {
    for (const bool withNames : {false, true}) {
        for (;;) {
            const RepairConfirmation confirmation = confirmRepair(plan, withNames);
            if (confirmation.confirmed) {
                break;
            }
            if (confirmation.failedLines.empty()) {
                return false;
            }
            dropChanges(plan, confirmation.failedLines);
        }
    }
    return true;
}

} // namespace

RepairPlan planRepair(std::string_view bytes, const SettingsReport& report) {
    if (report.foreign) {
        return nothingRepaired(bytes, Unrepairable::ForeignFile);
    }
    const std::set<std::size_t> withFindings = linesWithFindings(report);
    MendedFile mended = mendFile(bytes, report);
    RepairPlan plan;
    plan.text = std::move(mended.text);
    plan.firstLines = mended.firstLines;
    plan.fileRepairs = std::move(mended.repairs);

    // Which of the report's lines each line of the text lies in, and whether a repair looks at it.
    const LineSpans spans = lineSpans(plan.text);
    std::vector<std::size_t> reportLines(spans.lines.size(), 0);
    std::vector<bool> looked(spans.lines.size(), mended.loneCarriageReturns);
    for (std::size_t r = 1; r < mended.firstLines.size(); ++r) {
        const bool mendedLine = std::ranges::binary_search(mended.mendedLines, r);
        for (std::size_t t = mended.firstLines[r - 1]; t < mended.firstLines[r]; ++t) {
            reportLines[t - 1] = r;
            looked[t - 1] = looked[t - 1] || withFindings.contains(r) || mendedLine;
        }
    }
    std::vector<LineRepair> repairs;
    repairs.reserve(spans.lines.size());
    for (const LineSpan& span : spans.lines) {
        repairs.push_back(repairLine(lineOf(plan.text, span)));
    }

    // A setting given on several lines is the player's to choose.
    std::set<std::size_t> repeats;
    for (const Finding& finding : report.findings) {
        if (finding.subject == Finding::Subject::Repeat) {
            repeats.insert(finding.line);
        }
    }
    std::map<std::size_t, std::string> severalLines;
    for (const auto& [setting, lines] : linesBySetting(repairs)) {
        if (lines.size() < 2) {
            continue;
        }
        const std::string why = setOnSeveralLines(*setting, lines);
        for (const std::size_t line : lines) {
            if (repairs[line - 1].outcome != LineRepair::Outcome::Unrepaired &&
                (looked[line - 1] || repeats.contains(reportLines[line - 1]))) {
                severalLines[line] = why;
            }
        }
    }

    for (std::size_t i = 0; i < repairs.size(); ++i) {
        const std::size_t line = i + 1;
        LineRepair& repair = repairs[i];
        if (const auto several = severalLines.find(line); several != severalLines.end()) {
            plan.unrepaired.push_back(
                {line, reportLines[i], Unrepairable::SetOnSeveralLines, several->second});
            continue;
        }
        if (!looked[i]) {
            continue;
        }
        if (repair.outcome == LineRepair::Outcome::Unrepaired) {
            plan.unrepaired.push_back(
                {line, reportLines[i], repair.why, unrepairableText(repair.why)});
        } else if (repair.outcome == LineRepair::Outcome::Repaired) {
            plan.changes.push_back({line, reportLines[i],
                                    std::string(lineOf(plan.text, spans.lines[i])),
                                    std::move(repair.lines), std::move(repair.meant),
                                    std::move(repair.fixes), repair.needsNames});
        }
    }
    for (const Finding& finding : report.findings) {
        if (finding.subject == Finding::Subject::TextAfterEnd && finding.line > 0 &&
            finding.line < mended.firstLines.size()) {
            plan.unrepaired.push_back({mended.firstLines[finding.line] - 1, finding.line,
                                       Unrepairable::TextAfterEnd,
                                       unrepairableText(Unrepairable::TextAfterEnd)});
        }
    }

    if (!keepConfirmedChanges(plan)) {
        return nothingRepaired(bytes, Unrepairable::Unconfirmed);
    }
    // NUL bytes in the right places, or a UTF-16 mark after the UTF-8 one, would make the
    // repaired file look like UTF-16: no text a player wrote.
    for (const bool withNames : {false, true}) {
        if (isUtf16(encodingOf(repairedBytes(plan, withNames)))) {
            return nothingRepaired(bytes, Unrepairable::NotPlainText);
        }
    }
    std::ranges::stable_sort(plan.unrepaired, {}, &Unrepaired::line);
    return plan;
}

namespace {

// Where each of the report's lines stands in a plan, found once for all the findings, so that a
// file of many findings is told in time linear in its size.
struct PlanByReportLine {
    std::unordered_map<std::size_t, const Unrepaired*> firstUnrepaired;
    std::unordered_map<std::size_t, std::vector<const LineChange*>> changes;
};

PlanByReportLine byReportLine(const RepairPlan& plan) {
    PlanByReportLine index;
    for (const Unrepaired& left : plan.unrepaired) {
        index.firstUnrepaired.try_emplace(left.reportLine, &left);
    }
    for (const LineChange& change : plan.changes) {
        index.changes[change.reportLine].push_back(&change);
    }
    return index;
}

const Unrepaired* unrepairedOn(const PlanByReportLine& index, std::size_t reportLine) {
    const auto found = index.firstUnrepaired.find(reportLine);
    return found == index.firstUnrepaired.end() ? nullptr : found->second;
}

FindingRepair notRepaired(const Unrepaired& why) {
    return FindingRepair{FindingRepair::Kind::NotRepaired, {}, why.text};
}

FindingRepair findingRepair(const Finding& finding, const RepairPlan& plan,
                            const PlanByReportLine& index) {
    const bool none = finding.subject == Finding::Subject::Settings ||
                      finding.subject == Finding::Subject::StoredOnly;
    if (none) {
        return {};
    }
    if (const Unrepaired* whole = unrepairedOn(index, 0); whole != nullptr) {
        return notRepaired(*whole);
    }
    if (finding.subject == Finding::Subject::Encoding) {
        const auto utf16 =
            std::ranges::find(plan.fileRepairs, FileRepair::Kind::FromUtf16, &FileRepair::kind);
        if (utf16 == plan.fileRepairs.end()) {
            return {};
        }
        return {FindingRepair::Kind::Safe, {}, utf16->text};
    }
    if (finding.subject != Finding::Subject::Line) {
        const Unrepaired* why = unrepairedOn(index, finding.line);
        return why != nullptr ? notRepaired(*why) : FindingRepair{};
    }
    FindingRepair safe{FindingRepair::Kind::Safe, {}, {}};
    FindingRepair withNames{FindingRepair::Kind::WithNames, {}, {}};
    std::vector<std::string> safeFixes;
    std::vector<std::string> nameFixes;
    bool split = false;
    for (const FileRepair& repair : plan.fileRepairs) {
        // In line order, as the repairs of the whole file are made.
        if (std::ranges::binary_search(repair.reportLines, finding.line)) {
            safeFixes.push_back(repair.text);
            split = split || repair.kind == FileRepair::Kind::LoneCarriageReturns;
        }
    }
    if (const auto changes = index.changes.find(finding.line); changes != index.changes.end()) {
        for (const LineChange* change : changes->second) {
            FindingRepair& repair = change->needsNames ? withNames : safe;
            std::vector<std::string>& fixes = change->needsNames ? nameFixes : safeFixes;
            repair.lines.insert(repair.lines.end(), change->newLines.begin(),
                                change->newLines.end());
            fixes.insert(fixes.end(), change->fixes.begin(), change->fixes.end());
        }
    }
    if (!safeFixes.empty()) {
        safe.text = language::clauses(safeFixes);
        if (split) {
            safe.lines.clear(); // some lines of several: the changes tell which
        }
        return safe;
    }
    if (!nameFixes.empty()) {
        withNames.text = language::clauses(nameFixes);
        return withNames;
    }
    const Unrepaired* why = unrepairedOn(index, finding.line);
    return why != nullptr ? notRepaired(*why) : FindingRepair{};
}

} // namespace

void attachRepairs(std::vector<Finding>& findings, const RepairPlan& plan) {
    const PlanByReportLine index = byReportLine(plan);
    for (Finding& finding : findings) {
        finding.repair = findingRepair(finding, plan, index);
    }
}

} // namespace tolvane::check
