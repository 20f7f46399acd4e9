#include "Repair.h"

#include "LineSpans.h"
#include "LineText.h"
#include "RepairCheck.h"
#include "ReportWords.h"
#include "ShownLines.h"
#include "TextFormat.h"
#include "Translation.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace tolvane::check {

using language::tr;

namespace {

// Whether the findings say this of the report's line (1 for the first).
bool saysOf(const std::vector<bool>& lines, std::size_t line) {
    return line > 0 && line <= lines.size() && lines[line - 1];
}

// A line of the report's that ends lines at its carriage returns once mended.
struct BrokenLine {
    std::size_t line = 0;  // the report's, 1 for the first
    std::size_t extra = 0; // the lines it becomes besides its first: its carriage returns
};

// The file's text once the repairs of the file as a whole are made, and where each of the
// report's lines went in it.
struct MendedFile {
    text::SharedText text; // the report's own text when no repair changes it
    std::vector<FileRepair> repairs;
    bool loneCarriageReturns = false;     // the file ended its lines with CR alone
    std::size_t reportLines = 0;          // how many lines the report has
    std::vector<BrokenLine> broken;       // in line order
    std::vector<std::size_t> mendedLines; // the report's lines whose carriage returns now end lines

    // The first of the text's lines that the report's line (1 for the first; one past the last
    // too) became, asked for in order.
    class Walk {
      public:
        explicit Walk(const MendedFile& file) : file_(file) {}
        // The report's line that the text's line `textLine` lies in; never lower than before.
        std::size_t reportLineOf(std::size_t textLine) {
            while (report_ < file_.reportLines && nextFirst() <= textLine) {
                first_ = nextFirst();
                if (broken_ < file_.broken.size() && file_.broken[broken_].line == report_) {
                    ++broken_;
                }
                ++report_;
            }
            return report_;
        }

      private:
        std::size_t nextFirst() const {
            const bool breaks =
                broken_ < file_.broken.size() && file_.broken[broken_].line == report_;
            return first_ + 1 + (breaks ? file_.broken[broken_].extra : 0);
        }
        const MendedFile& file_;
        std::size_t report_ = 1;
        std::size_t first_ = 1; // the first text line of report_
        std::size_t broken_ = 0;
    };

    // For each of the report's lines, the first text line it became; one more at the end, for
    // the line after the last (RepairPlan::firstLines).
    std::vector<std::size_t> firstLines() const {
        std::vector<std::size_t> lines;
        lines.reserve(reportLines + 1);
        std::size_t first = 1;
        auto next = this->broken.begin();
        for (std::size_t line = 1; line <= reportLines; ++line) {
            lines.push_back(first);
            const bool breaks = next != this->broken.end() && next->line == line;
            first += 1 + (breaks ? (next++)->extra : 0);
        }
        lines.push_back(first);
        return lines;
    }

    // The first text line of the report's line `line` (1 to reportLines + 1).
    std::size_t firstLineOf(std::size_t line) const {
        std::size_t first = line;
        for (const BrokenLine& broken : this->broken) {
            if (broken.line < line) {
                first += broken.extra;
            }
        }
        return first;
    }
};

MendedFile mendFile(const SettingsReport& report) {
    MendedFile mended;
    std::string_view source = report.lines.text();
    if (isUtf16(report.encoding)) {
        mended.repairs.push_back({FileRepair::Kind::FromUtf16,
                                  std::string(
                                      // TRANSLATORS: what a repair did to the whole file.
                                      tr("saved as UTF-8, which the plugin reads (it was "
                                         "UTF-16)")),
                                  {}});
    }
    const bool marked = source.starts_with(byteOrderMark);
    if (marked) {
        // A mark written twice over is as invisible as one.
        while (source.starts_with(byteOrderMark)) {
            source.remove_prefix(byteOrderMark.size());
        }
        mended.repairs.push_back({FileRepair::Kind::ByteOrderMark,
                                  std::string(
                                      // TRANSLATORS: what a repair did to the whole file.
                                      tr("the byte-order mark before the first line "
                                         "removed")),
                                  {1}});
    }
    mended.loneCarriageReturns = endsLinesWithCarriageReturns(source);
    forEachLineSpan(source, [&](const LineSpan& span) {
        const std::string_view line = lineOf(source, span);
        ++mended.reportLines;
        if (breaksAtCarriageReturns(line, mended.loneCarriageReturns)) {
            mended.broken.push_back(
                {mended.reportLines, static_cast<std::size_t>(std::ranges::count(line, '\r'))});
            mended.mendedLines.push_back(mended.reportLines);
        }
    });
    if (!marked && mended.broken.empty()) {
        mended.text = report.lines.shared(); // nothing to mend: the very same bytes
        return mended;
    }
    std::string text;
    text.reserve(source.size() + 16);
    auto broken = mended.broken.begin();
    std::size_t reportLine = 0;
    forEachLineSpan(source, [&](const LineSpan& span) {
        const std::string_view line = lineOf(source, span);
        if (broken != mended.broken.end() && broken->line == ++reportLine) {
            ++broken;
            for (const char byte : line) {
                text += byte;
                if (byte == '\r') {
                    text += '\n';
                }
            }
        } else {
            text.append(line);
        }
        text.append(lineEndOf(source, span));
    });
    text.append(source.substr(tailOf(source)));
    mended.text = std::move(text);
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

// The reasons a plan gives, each put in words once however many lines it is given for.
class Reasons {
  public:
    const text::SharedText& of(Unrepairable why) {
        const auto [found, fresh] = texts_.try_emplace(why);
        if (fresh) {
            found->second = unrepairableText(why);
        }
        return found->second;
    }

  private:
    std::map<Unrepairable, text::SharedText> texts_;
};

std::string setOnSeveralLines(const BuiltInSetting& setting, const std::vector<LineRun>& lines) {
    // TRANSLATORS: why a repair leaves these lines as they are: {name} is a setting's name, in
    // quotes; {lines} lists line numbers ("2, 5 and 9", "3 to 6").
    return text::filled(tr("{name} is set on lines {lines} and only the last counts: keep the one "
                           "you mean"),
                        {{"name", quoted(setting.name)}, {"lines", listedLineNumbers(lines)}});
}

// Moves the changes of these lines to the unrepaired, as unconfirmed.
void dropChanges(RepairPlan& plan, const std::vector<std::size_t>& lines, Reasons& reasons) {
    std::erase_if(plan.changes, [&](const LineChange& change) {
        if (!std::ranges::binary_search(lines, change.line)) {
            return false;
        }
        plan.unrepaired.push_back({change.line, change.reportLine, Unrepairable::Unconfirmed,
                                   reasons.of(Unrepairable::Unconfirmed)});
        return true;
    });
}

// Leaves out every change the plugin's reading does not confirm; false when the reading goes
// wrong without any change to blame.
bool keepConfirmedChanges(RepairPlan& plan, Reasons& reasons) {
    for (const bool withNames : {false, true}) {
        for (;;) {
            const RepairConfirmation confirmation = confirmRepair(plan, withNames);
            if (confirmation.confirmed) {
                break;
            }
            if (confirmation.failedLines.empty()) {
                return false;
            }
            dropChanges(plan, confirmation.failedLines, reasons);
        }
    }
    return true;
}

// Whether the file repaired (with the changes that need --names only `withNames`) would look
// like UTF-16: only its first bytes tell, and without a change it is the plan's text.
bool repairedLooksLikeUtf16(const RepairPlan& plan, bool withNames) {
    if (!changesLines(plan, withNames)) {
        return looksLikeUtf16(plan.text);
    }
    return looksLikeUtf16(repairedBytes(plan, withNames));
}

} // namespace

RepairPlan planRepair(std::string_view bytes, const SettingsReport& report,
                      const LineFindings& lines) {
    if (report.foreign) {
        return nothingRepaired(bytes, Unrepairable::ForeignFile);
    }
    MendedFile mended = mendFile(report);
    RepairPlan plan;
    plan.text = std::move(mended.text);
    plan.fileRepairs = std::move(mended.repairs);
    Reasons reasons;

    // Which of the report's lines a line of the text lies in (1 for the first), and whether a
    // repair looks at it; asked for the text's lines in order.
    MendedFile::Walk reportLines(mended);
    const auto looked = [&](std::size_t report) {
        return mended.loneCarriageReturns || saysOf(lines.aboutLine, report) ||
               std::ranges::binary_search(mended.mendedLines, report);
    };
    const auto rowOf = [](const BuiltInSetting& setting) {
        return static_cast<std::size_t>(&setting - settingsTable.data());
    };

    // A setting given on several lines is the player's to choose: the lines that set each
    // setting, as their writers meant them, and the reason said once for each such setting.
    // Only these are kept of a line; the lines a repair looks at are repaired in a second walk.
    std::array<std::vector<LineRun>, settingsTable.size()> bySetting;
    std::array<std::size_t, settingsTable.size()> settingLines{};
    std::size_t textLine = 0;
    forEachLineSpan(plan.text, [&](const LineSpan& span) {
        ++textLine;
        if (const BuiltInSetting* setting = lineSetting(lineOf(plan.text, span))) {
            addLine(bySetting[rowOf(*setting)], textLine);
            ++settingLines[rowOf(*setting)];
        }
    });
    std::array<text::SharedText, settingsTable.size()> severalWhys;
    for (std::size_t row = 0; row < bySetting.size(); ++row) {
        if (settingLines[row] >= 2) {
            severalWhys[row] = setOnSeveralLines(settingsTable[row], bySetting[row]);
        }
    }

    textLine = 0;
    forEachLineSpan(plan.text, [&](const LineSpan& span) {
        const std::size_t line = ++textLine;
        const std::size_t report = reportLines.reportLineOf(line);
        const std::string_view text = lineOf(plan.text, span);
        LineRepair repair = repairLine(text);
        if (repair.setting != nullptr && settingLines[rowOf(*repair.setting)] >= 2 &&
            repair.outcome != LineRepair::Outcome::Unrepaired &&
            (looked(report) || saysOf(lines.setAgain, report))) {
            plan.unrepaired.push_back({line, report, Unrepairable::SetOnSeveralLines,
                                       severalWhys[rowOf(*repair.setting)]});
            return;
        }
        if (!looked(report)) {
            return;
        }
        if (repair.outcome == LineRepair::Outcome::Unrepaired) {
            plan.unrepaired.push_back({line, report, repair.why, reasons.of(repair.why)});
        } else if (repair.outcome == LineRepair::Outcome::Repaired) {
            plan.changes.push_back({line, report, std::string(text), std::move(repair.lines),
                                    std::move(repair.meant), std::move(repair.fixes),
                                    repair.needsNames});
        }
    });
    const std::size_t walked = plan.unrepaired.size(); // in line order already
    if (const std::optional<std::size_t> end = lines.textAfterEnd;
        end && *end > 0 && *end <= mended.reportLines) {
        plan.unrepaired.push_back({mended.firstLineOf(*end + 1) - 1, *end,
                                   Unrepairable::TextAfterEnd,
                                   reasons.of(Unrepairable::TextAfterEnd)});
    }

    if (!keepConfirmedChanges(plan, reasons)) {
        return nothingRepaired(bytes, Unrepairable::Unconfirmed);
    }
    // NUL bytes in the right places, or a UTF-16 mark after the UTF-8 one, would make the
    // repaired file look like UTF-16: no text a player wrote.
    for (const bool withNames : {false, true}) {
        if (repairedLooksLikeUtf16(plan, withNames)) {
            return nothingRepaired(bytes, Unrepairable::NotPlainText);
        }
    }
    // In line order: the few left after the walk (text after Ctrl-Z, changes not confirmed)
    // merged in, each after the walk's on the same line, as a stable sort puts them.
    const auto later = plan.unrepaired.begin() + static_cast<std::ptrdiff_t>(walked);
    std::ranges::stable_sort(later, plan.unrepaired.end(), {}, &Unrepaired::line);
    std::ranges::inplace_merge(plan.unrepaired, later, {}, &Unrepaired::line);
    if (repairsAnything(plan, true)) {
        plan.firstLines = mended.firstLines(); // for the diff of the repair, only then
    }
    return plan;
}

namespace {

// Where each of the findings' lines (and the file as a whole, 0) stands in a plan, found once
// for all the findings, so that a file of many findings is told in time linear in its size.
struct PlanByReportLine {
    std::unordered_map<std::size_t, const Unrepaired*> firstUnrepaired;
    std::unordered_map<std::size_t, std::vector<const LineChange*>> changes;
};

PlanByReportLine byReportLine(const RepairPlan& plan, const std::vector<Finding>& findings) {
    std::unordered_set<std::size_t> wanted{0};
    for (const Finding& finding : findings) {
        wanted.insert(finding.line);
    }
    PlanByReportLine index;
    for (const Unrepaired& left : plan.unrepaired) {
        if (wanted.contains(left.reportLine)) {
            index.firstUnrepaired.try_emplace(left.reportLine, &left);
        }
    }
    for (const LineChange& change : plan.changes) {
        if (wanted.contains(change.reportLine)) {
            index.changes[change.reportLine].push_back(&change);
        }
    }
    return index;
}

const Unrepaired* unrepairedOn(const PlanByReportLine& index, std::size_t reportLine) {
    const auto found = index.firstUnrepaired.find(reportLine);
    return found == index.firstUnrepaired.end() ? nullptr : found->second;
}

FindingRepair notRepaired(const Unrepaired& why) {
    return FindingRepair{FindingRepair::Kind::NotRepaired, {}, std::string(why.text.view())};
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
    const PlanByReportLine index = byReportLine(plan, findings);
    for (Finding& finding : findings) {
        finding.repair = findingRepair(finding, plan, index);
    }
}

} // namespace tolvane::check
