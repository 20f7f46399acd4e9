#include "RepairReport.h"

#include "LineSpans.h"
#include "LineText.h"
#include "TextFormat.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tolvane::check {

namespace {

// The lines, each quoted and shown as a terminal may show it, as a sentence lists them.
std::string quotedLines(const std::vector<std::string>& lines) {
    std::vector<std::string> shown;
    std::ranges::transform(lines, std::back_inserter(shown),
                           [](const std::string& line) { return quoted(line); });
    return text::listed(shown);
}

std::string wholeFileWord(FileRepair::Kind kind) {
    switch (kind) {
    case FileRepair::Kind::FromUtf16:
        return "the encoding";
    case FileRepair::Kind::ByteOrderMark:
        return "the byte-order mark";
    case FileRepair::Kind::LoneCarriageReturns:
        return "the line ends";
    }
    return {};
}

std::string where(std::size_t line) {
    return line == 0 ? "the file" : "line " + std::to_string(line);
}

} // namespace

std::string repairNote(const FindingRepair& repair) {
    switch (repair.kind) {
    case FindingRepair::Kind::Safe:
        return repair.lines.empty() ? "--fix: " + repair.text
                                    : "--fix makes it " + quotedLines(repair.lines);
    case FindingRepair::Kind::WithNames:
        return "--fix --names makes it " + quotedLines(repair.lines);
    case FindingRepair::Kind::None:
    case FindingRepair::Kind::NotRepaired:
        break;
    }
    return {};
}

std::string repairOffer(const RepairPlan& plan) {
    std::vector<std::string> safe;
    for (const FileRepair& repair : plan.fileRepairs) {
        safe.push_back(wholeFileWord(repair.kind));
    }
    const auto withNames =
        static_cast<std::size_t>(std::ranges::count_if(plan.changes, &LineChange::needsNames));
    if (const std::size_t lines = plan.changes.size() - withNames; lines > 0) {
        safe.push_back(text::counted(lines, "line"));
    }
    if (safe.empty()) {
        return withNames == 0 ? ""
                              : "--fix --names repairs " + text::counted(withNames, "line") + ".";
    }
    std::string offer = "--fix repairs " + text::listed(safe);
    if (withNames > 0) {
        offer += "; --fix --names " + text::counted(withNames, "more line");
    }
    return offer + ".";
}

void writeRepairs(const RepairPlan& plan, bool withNames, std::string_view done,
                  std::ostream& out) {
    const LineSpans spans = lineSpans(plan.text);
    const auto oldLine = [&](std::size_t line) {
        return line == 0 || line > spans.lines.size()
                   ? std::string()
                   : quoted(lineOf(plan.text, spans.lines[line - 1])) + ": ";
    };
    std::vector<std::pair<std::size_t, std::string>> left; // by line
    for (const Unrepaired& unrepaired : plan.unrepaired) {
        left.emplace_back(unrepaired.line, oldLine(unrepaired.line) + unrepaired.text);
    }
    if (repairsAnything(plan, withNames)) {
        out << done << '\n';
    }
    for (const FileRepair& repair : plan.fileRepairs) {
        out << "  the file: " << repair.text << '\n';
    }
    for (const LineChange& change : plan.changes) {
        const std::string fixes = text::joined(change.fixes, "; ");
        if (change.needsNames && !withNames) {
            left.emplace_back(change.line, oldLine(change.line) + fixes + ": only with --names");
            continue;
        }
        out << "  " << where(change.line) << ": " << quoted(change.oldLine) << " -> "
            << quotedLines(change.newLines) << ": " << fixes << '\n';
    }
    if (left.empty()) {
        return;
    }
    std::ranges::stable_sort(left, {}, &std::pair<std::size_t, std::string>::first);
    out << "Not repaired:\n";
    for (const auto& [line, why] : left) {
        out << "  " << where(line) << ": " << why << '\n';
    }
}

} // namespace tolvane::check
