#include "RepairReport.h"

#include "LineSpans.h"
#include "LineText.h"
#include "ReportWords.h"
#include "TerminalText.h"
#include "TextFormat.h"
#include "Translation.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace tolvane::check {

using language::tr;
using language::trn;

namespace {

// The lines, each quoted and shown as a terminal may show it, as a sentence lists them.
std::string quotedLines(const std::vector<std::string>& lines) {
    std::vector<std::string> shown;
    std::ranges::transform(lines, std::back_inserter(shown),
                           [](const std::string& line) { return quoted(line); });
    return language::listed(shown);
}

std::string wholeFileWord(FileRepair::Kind kind) {
    switch (kind) {
    case FileRepair::Kind::FromUtf16:
        // TRANSLATORS: a repair of the whole file, in a list of what --fix repairs.
        return std::string(tr("the encoding"));
    case FileRepair::Kind::ByteOrderMark:
        // TRANSLATORS: a repair of the whole file, in a list of what --fix repairs.
        return std::string(tr("the byte-order mark"));
    case FileRepair::Kind::LoneCarriageReturns:
        // TRANSLATORS: a repair of the whole file, in a list of what --fix repairs.
        return std::string(tr("the line ends"));
    }
    return {};
}

std::string where(std::size_t line) {
    if (line == 0) {
        // TRANSLATORS: what a repair is about, before what it does: the whole file.
        return std::string(tr("the file"));
    }
    return lineWords(line);
}

// How many changes a question quotes before it counts the rest: a question stays a few lines
// long.
constexpr std::size_t quotedChanges = 5;

// The numbers of these lines (in order) as a sentence lists them: "lines 1 to 4, 7 and 9".
std::string lineNumbers(const std::vector<std::size_t>& lines) {
    // TRANSLATORS: {lines} lists line numbers: "5", or "1 to 4, 7 and 9".
    return text::filled(trn("line {lines}", "lines {lines}", lines.size()),
                        {{"lines", listedLineNumbers(lines)}});
}

// The changes quoted one a line, indented, the rest counted past quotedChanges.
std::string quotedChangeLines(const std::vector<const LineChange*>& changes) {
    std::string lines;
    for (std::size_t i = 0; i < changes.size() && i < quotedChanges; ++i) {
        const LineChange& change = *changes[i];
        lines += text::wrappedText("  ",
                                   labelled(where(change.line), quoted(change.oldLine) + " -> " +
                                                                    quotedLines(change.newLines))) +
                 '\n';
    }
    if (changes.size() > quotedChanges) {
        const std::size_t more = changes.size() - quotedChanges;
        lines += "  " +
                 text::filled(
                     // TRANSLATORS: ends a list of changed lines, counting those not shown.
                     trn("and {count} more line", "and {count} more lines", more),
                     {{"count", language::groupedNumber(more)}}) +
                 '\n';
    }
    return lines;
}

} // namespace

std::string repairNote(const FindingRepair& repair, Reader reader) {
    const bool window = reader == Reader::Window;
    switch (repair.kind) {
    case FindingRepair::Kind::Safe:
        if (repair.lines.empty()) {
            return text::filled(window
                                    // TRANSLATORS: under a finding, in the window of a
                                    // double-click: {repair} says what the repair it offers does
                                    // ("the byte-order mark before the first line removed").
                                    ? tr("the repair: {repair}")
                                    // TRANSLATORS: under a finding: {repair} says what --fix does
                                    // ("the byte-order mark before the first line removed"). --fix
                                    // is an option: keep it as it is.
                                    : tr("--fix: {repair}"),
                                {{"repair", repair.text}});
        }
        return text::filled(
            window
                // TRANSLATORS: under a finding, in the window of a double-click: {lines} is the
                // quoted line(s) the repair it offers makes of the line.
                ? tr("the repair makes it {lines}")
                // TRANSLATORS: under a finding: {lines} is the quoted line(s) --fix makes of the
                // line. --fix is an option: keep it as it is.
                : tr("--fix makes it {lines}"),
            {{"lines", quotedLines(repair.lines)}});
    case FindingRepair::Kind::WithNames:
        return text::filled(
            window
                // TRANSLATORS: under a finding, in the window of a double-click: {lines} is the
                // quoted line(s) the repair makes of the line when the player also accepts the
                // names the checker suggests (a second question).
                ? tr("when you also accept the suggested names, the repair makes it {lines}")
                // TRANSLATORS: under a finding: {lines} is the quoted line(s) --fix --names makes
                // of the line. --fix --names are options: keep them as they are.
                : tr("--fix --names makes it {lines}"),
            {{"lines", quotedLines(repair.lines)}});
    case FindingRepair::Kind::None:
    case FindingRepair::Kind::NotRepaired:
        break;
    }
    return {};
}

std::string repairOffer(const RepairPlan& plan, Reader reader) {
    const bool window = reader == Reader::Window;
    std::vector<std::string> safe;
    for (const FileRepair& repair : plan.fileRepairs) {
        safe.push_back(wholeFileWord(repair.kind));
    }
    const auto withNames =
        static_cast<std::size_t>(std::ranges::count_if(plan.changes, &LineChange::needsNames));
    if (const std::size_t lines = plan.changes.size() - withNames; lines > 0) {
        // TRANSLATORS: an item of the list of what --fix repairs: "the encoding and 3 lines".
        safe.push_back(text::filled(trn("{count} line", "{count} lines", lines),
                                    {{"count", language::groupedNumber(lines)}}));
    }
    const std::string names = language::groupedNumber(withNames);
    if (safe.empty()) {
        if (withNames == 0) {
            return {};
        }
        return text::filled(
            window
                // TRANSLATORS: in the window of a double-click, before its question.
                ? trn("The repair fixes {count} line when you accept the suggested name.",
                      "The repair fixes {count} lines when you accept the suggested names.",
                      withNames)
                // TRANSLATORS: --fix --names are options: keep them as they are.
                : trn("--fix --names repairs {count} line.", "--fix --names repairs {count} lines.",
                      withNames),
            {{"count", names}});
    }
    if (withNames > 0) {
        return text::filled(
            window
                // TRANSLATORS: in the window of a double-click, before its questions: {what}
                // lists what the repair fixes ("the encoding and 3 lines"); the count is of the
                // lines it repairs besides when the player also accepts the suggested names.
                ? trn("The repair fixes {what}; {count} more line when you also accept the "
                      "suggested names.",
                      "The repair fixes {what}; {count} more lines when you also accept the "
                      "suggested names.",
                      withNames)
                // TRANSLATORS: {what} lists what --fix repairs ("the encoding and 3 lines"); the
                // count is of the lines --fix --names repairs besides. The options stay as they
                // are.
                : trn("--fix repairs {what}; --fix --names {count} more line.",
                      "--fix repairs {what}; --fix --names {count} more lines.", withNames),
            {{"what", language::listed(safe)}, {"count", names}});
    }
    return text::filled(window
                            // TRANSLATORS: in the window of a double-click, before its question:
                            // {what} lists what the repair fixes ("the encoding and 3 lines").
                            ? tr("The repair fixes {what}.")
                            // TRANSLATORS: {what} lists what --fix repairs ("the encoding and 3
                            // lines"). --fix is an option: keep it as it is.
                            : tr("--fix repairs {what}."),
                        {{"what", language::listed(safe)}});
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
    std::string listedWhat = language::listed(what);
    if (!lines.empty()) {
        // "the encoding, and lines 3 to 6": the lines' own list has its "and".
        listedWhat =
            what.empty()
                ? lineNumbers(lines)
                : text::filled(
                      // TRANSLATORS: {things} lists repairs of the whole file ("the encoding, the
                      // line ends"), {lines} the numbers of the lines repaired ("3 to 6 and 9");
                      // the count is of those lines.
                      trn("{things}, and line {lines}", "{things}, and lines {lines}",
                          lines.size()),
                      {{"things", text::joined(what, ", ")}, {"lines", listedLineNumbers(lines)}});
    }
    // TRANSLATORS: {what} lists what --fix repairs: "the byte-order mark, and lines 2 and 5".
    return text::filled(trn("{count} problem can be repaired: {what}",
                            "{count} problems can be repaired: {what}", problems),
                        {{"count", language::groupedNumber(problems)}, {"what", listedWhat}});
}

std::string suggestedNameProblems(const RepairPlan& plan, bool more) {
    const auto changes =
        static_cast<std::size_t>(std::ranges::count_if(plan.changes, &LineChange::needsNames));
    if (changes == 0) {
        return {};
    }
    const std::string count = language::groupedNumber(changes);
    if (more) {
        return text::filled(
            // TRANSLATORS: follows a sentence on the problems --fix repairs without taking names.
            trn("{count} more problem can be repaired by taking the name the checker suggests",
                "{count} more problems can be repaired by taking the names the checker suggests",
                changes),
            {{"count", count}});
    }
    return text::filled(
        // TRANSLATORS: the count of lines a repair changes by taking the name of the setting the
        // checker thinks was meant.
        trn("{count} problem can be repaired by taking the name the checker suggests",
            "{count} problems can be repaired by taking the names the checker suggests", changes),
        {{"count", count}});
}

RepairQuestions repairQuestions(const RepairPlan& plan, std::string_view fileName,
                                std::string_view backupName) {
    std::vector<const LineChange*> withNames;
    for (const LineChange& change : plan.changes) {
        if (change.needsNames) {
            withNames.push_back(&change);
        }
    }
    // TRANSLATORS: {backup} is the name of the copy of the file a repair keeps.
    const std::string keptAs = text::filled(tr("Your file is kept as {backup}."),
                                            {{"backup", text::terminalText(backupName)}});
    const std::string file = text::terminalText(fileName);
    const std::string safe = repairableProblems(plan);
    const std::string choice = language::yesNoChoice();
    RepairQuestions questions;
    if (safe.empty()) {
        if (!withNames.empty()) {
            questions.repair =
                text::wrappedText("", introducing(suggestedNameProblems(plan, false))) + '\n' +
                quotedChangeLines(withNames) +
                // TRANSLATORS: {file} is the settings file's name, {kept} the sentence "Your file
                // is kept as ...". The choice of answers follows ("[y/N]", in German "[j/N]").
                text::wrappedText("", text::filled(tr("Repair {file} this way now? {kept}"),
                                                   {{"file", file}, {"kept", keptAs}}) +
                                          " " + choice);
            questions.repairTakesNames = true;
        }
        return questions;
    }
    questions.repair = text::wrappedText(
        "", text::filled(
                // TRANSLATORS: {problems} is "3 problems can be repaired: lines 2 to 4", {file} the
                // settings file's name, {kept} the sentence "Your file is kept as ...". The
                // choice of answers follows ("[y/N]", in German "[j/N]").
                tr("{problems}. Repair {file} now? {kept}"),
                {{"problems", safe}, {"file", file}, {"kept", keptAs}}) +
                " " + choice);
    if (!withNames.empty()) {
        questions.names =
            text::wrappedText("", introducing(suggestedNameProblems(plan, true))) + '\n' +
            quotedChangeLines(withNames) +
            // TRANSLATORS: asked about the changes listed above it. The choice of
            // answers follows ("[y/N]", in German "[j/N]").
            std::string(trn("Make this change too?", "Make these changes too?", withNames.size())) +
            " " + choice;
    }
    return questions;
}

void writeRepairs(const RepairPlan& plan, bool withNames, std::string_view done, Reader reader,
                  std::ostream& out) {
    if (repairsAnything(plan, withNames)) {
        out << done << '\n';
    }
    for (const FileRepair& repair : plan.fileRepairs) {
        out << "  " << labelled(where(0), repair.text) << '\n';
    }
    // The changes that wait for the suggested names are told among the lines left, in line
    // order: both lists are in line order, and a line left comes before such a change on the same
    // line.
    std::vector<const LineChange*> waiting;
    for (const LineChange& change : plan.changes) {
        if (change.needsNames && !withNames) {
            waiting.push_back(&change);
            continue;
        }
        const std::string fixes = language::clauses(change.fixes);
        out << "  "
            << labelled(
                   where(change.line),
                   labelled(quoted(change.oldLine) + " -> " + quotedLines(change.newLines), fixes))
            << '\n';
    }
    if (plan.unrepaired.empty() && waiting.empty()) {
        return;
    }
    // TRANSLATORS: heads the list of what a repair leaves as it is, with why.
    out << tr("Not repaired:") << '\n';
    ShownLineWalk lines(plan.text);
    // A line for each, what is said of it after the line as it is: written a block at a time, as
    // a file may leave a million.
    std::string block;
    const auto writeLeft = [&](std::size_t line, std::string_view said) {
        const std::optional<std::string_view> old = lines.at(line);
        block.append("  ")
            .append(labelled(where(line), old ? labelled(quoted(*old), said) : std::string(said)))
            .append(1, '\n');
        if (block.size() >= 64 * 1024) {
            out << block;
            block.clear();
        }
    };
    auto left = plan.unrepaired.begin();
    auto change = waiting.begin();
    while (left != plan.unrepaired.end() || change != waiting.end()) {
        if (change == waiting.end() ||
            (left != plan.unrepaired.end() && left->line <= (*change)->line)) {
            writeLeft(left->line, left->text);
            ++left;
            continue;
        }
        writeLeft((*change)->line,
                  text::filled(reader == Reader::Window
                                   // TRANSLATORS: {fixes} says what the repair would do, had the
                                   // player accepted the names the checker suggests.
                                   ? tr("{fixes}: only when you also accept the suggested names")
                                   // TRANSLATORS: {fixes} says what the repair would do;
                                   // --names is an option: keep it.
                                   : tr("{fixes}: only with --names"),
                               {{"fixes", language::clauses((*change)->fixes)}}));
        ++change;
    }
    out << block;
}

} // namespace tolvane::check
