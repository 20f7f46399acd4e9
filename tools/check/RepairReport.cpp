/*
 * Turns a repair plan into the words a terminal shows: a note under one finding, a closing offer,
 * the yes-or-no questions asked before a repair, and the account of what was done. The plan's
 * changes are split by needsNames throughout, because those rest on a suggested name and are made
 * only when the user accepts it. Lines of the settings file pass through quoted, and file names
 * through terminalText, before they join a sentence.
 */
#include "RepairReport.h"

#include "LineSpans.h"
#include "LineText.h"
#include "TerminalText.h"
#include "TextFormat.h"

#include <algorithm>
#include <span>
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
    // Reached by a kind that has no case above. The callers add the word to their lists unchecked,
    // so a new kind needs its own case.
    return {};
}

std::string where(std::size_t line) {
    // Lines count from 1, which leaves 0 free to stand for the file as a whole.
    return line == 0 ? "the file" : "line " + std::to_string(line);
}

// How many groups of line numbers a question lists, and how many changes it quotes, before it
// counts the rest: a question stays a few lines long.
constexpr std::size_t listedLineGroups = 6;
constexpr std::size_t quotedChanges = 5;

// The numbers of these lines (in order) as a sentence lists them, a run of three or more as
// "3 to 6", the rest counted past listedLineGroups: "lines 1 to 4, 7 and 9".
std::string lineNumbers(const std::vector<std::size_t>& lines) {
    std::vector<std::string> groups;
    std::size_t listed = 0;
    // Each pass takes one run of consecutive numbers starting at `first`. For 1, 2, 3, 4, 7, 9 the
    // groups are "1 to 4", "7" and "9". The input has to be in ascending order, or runs are not
    // found.
    for (std::size_t first = 0; first < lines.size() && groups.size() < listedLineGroups;) {
        std::size_t last = first;
        while (last + 1 < lines.size() && lines[last + 1] == lines[last] + 1) {
            ++last;
        }
        // For 5, 6 the difference is 1, so only 5 is taken here and 6 becomes the start of the
        // next pass.
        if (last - first < 2) {
            last = first; // a run of two is two groups
            groups.push_back(std::to_string(lines[first]));
        } else {
            groups.push_back(std::to_string(lines[first]) + " to " + std::to_string(lines[last]));
        }
        listed += last - first + 1;
        first = last + 1;
    }
    // `listed` counts lines, not groups. With eight separate lines the loop stops after six groups
    // and the rest reads "2 more".
    if (listed < lines.size()) {
        groups.push_back(text::groupedNumber(lines.size() - listed) + " more");
    }
    return (lines.size() == 1 ? "line " : "lines ") + text::listed(groups);
}

// The changes quoted one a line, indented, the rest counted past quotedChanges.
std::string quotedChangeLines(const std::vector<const LineChange*>& changes) {
    std::string lines;
    for (std::size_t i = 0; i < changes.size() && i < quotedChanges; ++i) {
        const LineChange& change = *changes[i];
        lines += text::wrappedText("  ", where(change.line) + ": " + quoted(change.oldLine) +
                                             " -> " + quotedLines(change.newLines)) +
                 '\n';
    }
    if (changes.size() > quotedChanges) {
        lines += "  and " + text::counted(changes.size() - quotedChanges, "more line") + '\n';
    }
    return lines;
}

} // namespace

std::string repairNote(const FindingRepair& repair) {
    switch (repair.kind) {
    case FindingRepair::Kind::Safe:
        // A repair without replacement lines has nothing to quote, so its own description is used
        // instead.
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
    // The changes left after subtracting these are the ones plain --fix makes.
    const auto withNames =
        static_cast<std::size_t>(std::ranges::count_if(plan.changes, &LineChange::needsNames));
    if (const std::size_t lines = plan.changes.size() - withNames; lines > 0) {
        safe.push_back(text::counted(lines, "line"));
    }
    if (safe.empty()) {
        // With nothing for plain --fix to do, the offer names --names at once. Three ordinary
        // changes and two that need names give "--fix repairs 3 lines; --fix --names 2 more
        // lines." further down.
        return withNames == 0 ? ""
                              : "--fix --names repairs " + text::counted(withNames, "line") + ".";
    }
    std::string offer = "--fix repairs " + text::listed(safe);
    if (withNames > 0) {
        offer += "; --fix --names " + text::counted(withNames, "more line");
    }
    return offer + ".";
}

std::string repairableProblems(const RepairPlan& plan) {
    std::vector<std::string> what;
    for (const FileRepair& repair : plan.fileRepairs) {
        what.push_back(wholeFileWord(repair.kind));
    }
    std::vector<std::size_t> lines;
    for (const LineChange& change : plan.changes) {
        if (!change.needsNames) {
            lines.push_back(change.line);
        }
    }
    const std::size_t problems = what.size() + lines.size();
    if (problems == 0) {
        return {};
    }
    if (!lines.empty()) {
        what.push_back(lineNumbers(lines));
    }
    // "the encoding, and lines 3 to 6": the lines' own list has its "and".
    const std::string listedWhat =
        what.size() > 1 && !lines.empty()
            ? text::joined(std::span(what).first(what.size() - 1), ", ") + ", and " + what.back()
            : text::listed(what);
    return text::counted(problems, "problem") + " can be repaired: " + listedWhat;
}

std::string suggestedNameProblems(const RepairPlan& plan, bool more) {
    const auto changes =
        static_cast<std::size_t>(std::ranges::count_if(plan.changes, &LineChange::needsNames));
    if (changes == 0) {
        // The empty result tells callers that no question or sentence about names is due.
        return {};
    }
    return text::counted(changes, more ? "more problem" : "problem") +
           " can be repaired by taking " +
           (changes == 1 ? "the name the checker suggests" : "the names the checker suggests");
}

RepairQuestions repairQuestions(const RepairPlan& plan, std::string_view fileName,
                                std::string_view backupName) {
    std::vector<const LineChange*> withNames;
    for (const LineChange& change : plan.changes) {
        if (change.needsNames) {
            withNames.push_back(&change);
        }
    }
    const std::string keptAs = "Your file is kept as " + text::terminalText(backupName) + ".";
    const std::string file = text::terminalText(fileName);
    const std::string safe = repairableProblems(plan);
    RepairQuestions questions;
    // Three outcomes follow: no question at all, one question that covers only suggested names, or
    // a question on the ordinary repairs with a second one on names when there are any.
    if (safe.empty()) {
        if (!withNames.empty()) {
            questions.repair =
                text::wrappedText("", suggestedNameProblems(plan, false) + ":") + '\n' +
                quotedChangeLines(withNames) +
                text::wrappedText("", "Repair " + file + " this way now? " + keptAs + " [y/N]");
            // Tells the caller that a yes to this first question already accepts the suggested
            // names, as no second question is asked.
            questions.repairTakesNames = true;
        }
        return questions;
    }
    questions.repair =
        text::wrappedText("", safe + ". Repair " + file + " now? " + keptAs + " [y/N]");
    if (!withNames.empty()) {
        questions.names = text::wrappedText("", suggestedNameProblems(plan, true) + ":") + '\n' +
                          quotedChangeLines(withNames) +
                          (withNames.size() == 1 ? "Make this change too? [y/N]"
                                                 : "Make these changes too? [y/N]");
    }
    return questions;
}

void writeRepairs(const RepairPlan& plan, bool withNames, std::string_view done,
                  std::ostream& out) {
    const LineSpans spans = lineSpans(plan.text);
    const auto oldLine = [&](std::size_t line) {
        return line == 0 || line > spans.lines.size()
                   ? std::string()
                   : quoted(lineOf(plan.text, spans.lines[line - 1])) + ": ";
    };
    // The line number is kept beside the text because the entries come from two sources and are
    // put in order only at the end.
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
        // Without --names such a change is not made, so it moves to the "Not repaired" list with
        // the option that would make it.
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
