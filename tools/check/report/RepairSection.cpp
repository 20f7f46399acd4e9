#include "RepairSection.h"

#include "HtmlText.h"
#include "LineSpans.h"
#include "RepairReport.h"
#include "ReplaceFile.h"
#include "ReportLimits.h"
#include "ReportWords.h"
#include "TextFormat.h"
#include "Translation.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

namespace tolvane::check {

using language::tr;
using language::trn;

namespace {

namespace fs = std::filesystem;

// The file's own name: what follows the last slash or backslash of its path, on every system
// alike, so that a page is the same bytes wherever it is made.
std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name of the backup a repair keeps first.
std::string backupNameOf(const std::string& fileName) {
    const std::u8string name =
        files::backupPath(fs::path(std::u8string(fileName.begin(), fileName.end())), 1).u8string();
    return {name.begin(), name.end()};
}

// The path as one word of a command typed into a Windows command prompt.
std::string promptWord(const std::string& path) {
    return path.find_first_of(" &()[]{}^=;!'+,`~%") == std::string::npos ? path : '"' + path + '"';
}

std::string row(std::string_view kind, std::string_view number, std::string_view mark,
                std::string_view line) {
    return "<div class=\"row " + std::string(kind) + "\"><span class=\"num\">" +
           std::string(number) + "</span><span class=\"mark\">" + std::string(mark) +
           "</span><code>" + text::htmlTextCut(line, shownLineWidth, cutMark) + "</code></div>\n";
}

std::string gapRow(std::string_view what) {
    return "<div class=\"gap\">" + std::string(what) + "</div>\n";
}

std::string changeRows(const LineChange& change) {
    const std::string kind = change.needsNames ? " names" : "";
    std::string html = row("old" + kind, std::to_string(change.line), "&minus;", change.oldLine);
    for (const std::string& line : change.newLines) {
        html += row("new" + kind, "", "+", line);
    }
    html += "<div class=\"fixes\">";
    if (change.needsNames) {
        html += "<span class=\"only\">" +
                text::htmlMessage(
                    // TRANSLATORS: on the report page, before what a change that takes a name the
                    // checker suggests does.
                    tr("only if you take the suggested name:")) +
                "</span> ";
    }
    return html + text::htmlText(language::clauses(change.fixes)) + "</div>\n";
}

// The file's lines as they are, each changed one followed by what replaces it, the lines far
// from any change cut out.
std::string changesView(const RepairPlan& plan) {
    const LineSpans spans = lineSpans(plan.text);
    // The empty "line" after the last line end is no line an editor numbers.
    const bool endsWithLineEnd =
        !spans.lines.empty() && spans.lines.back().length == 0 && spans.lines.back().endLength == 0;
    const std::size_t lines = spans.lines.size() - (endsWithLineEnd ? 1 : 0);
    const std::size_t shown = std::min(plan.changes.size(), shownChanges);
    std::vector<bool> visible(lines + 1, false);
    std::vector<const LineChange*> changeOn(lines + 1, nullptr);
    for (std::size_t i = 0; i < shown; ++i) {
        const LineChange& change = plan.changes[i];
        changeOn[change.line] = &change;
        const std::size_t first =
            change.line > shownLinesAroundChanges ? change.line - shownLinesAroundChanges : 1;
        const std::size_t last = std::min(change.line + shownLinesAroundChanges, lines);
        std::fill(visible.begin() + static_cast<std::ptrdiff_t>(first),
                  visible.begin() + static_cast<std::ptrdiff_t>(last) + 1, true);
    }
    const std::size_t lastShown = shown == 0 ? 0 : plan.changes[shown - 1].line;
    // A gap of a line or two is shown rather than cut.
    for (std::size_t line = 1; line <= lastShown; ++line) {
        std::size_t end = line;
        while (end <= lastShown && !visible[end]) {
            ++end;
        }
        if (end - line <= 2) {
            std::fill(visible.begin() + static_cast<std::ptrdiff_t>(line),
                      visible.begin() + static_cast<std::ptrdiff_t>(end), true);
        }
        line = end;
    }
    std::string html = "<div class=\"changes\">\n";
    std::size_t cut = 0;
    for (std::size_t line = 1; line <= lines; ++line) {
        if (!visible[line]) {
            ++cut;
            continue;
        }
        if (cut > 0) {
            html += gapRow(text::htmlMessage(text::filled(
                // TRANSLATORS: in the view of a repair's changes: how many lines between two
                // changes are left out of the view, all of them unchanged.
                trn("{count} line as it is", "{count} lines as they are", cut),
                {{"count", language::groupedNumber(cut)}})));
            cut = 0;
        }
        html += changeOn[line] != nullptr ? changeRows(*changeOn[line])
                                          : row("same", std::to_string(line), "",
                                                lineOf(plan.text, spans.lines[line - 1]));
    }
    if (plan.changes.size() > shown) {
        const std::size_t more = plan.changes.size() - shown;
        html += gapRow(text::filled(
            text::htmlMessage(
                // TRANSLATORS: ends the view of a repair's changes; {command} is the command
                // "tolvane-check --fix --dry-run", which lists them all.
                trn("and {count} more changed line below, which {command} shows",
                    "and {count} more changed lines below, which {command} shows", more)),
            {{"count", language::groupedNumber(more)},
             {"command", "<code>tolvane-check --fix --dry-run</code>"}}));
    } else if (cut > 0) {
        html += gapRow(text::htmlMessage(text::filled(
            // TRANSLATORS: ends the view of a repair's changes: how many lines after the last
            // change are left out of the view, all of them unchanged.
            trn("{count} more line as it is", "{count} more lines as they are", cut),
            {{"count", language::groupedNumber(cut)}})));
    }
    return html + "</div>\n";
}

std::string unrepairedList(const RepairPlan& plan) {
    if (plan.unrepaired.empty()) {
        return {};
    }
    ShownLineWalk lines(plan.text);
    std::string html = "<h3>" +
                       text::htmlMessage(
                           // TRANSLATORS: a heading of the report page, over what a repair leaves
                           // as it is, with why.
                           tr("Not repaired")) +
                       "</h3>\n<ul class=\"unrepaired\">\n";
    for (std::size_t i = 0; i < plan.unrepaired.size() && i < shownChanges; ++i) {
        const Unrepaired& left = plan.unrepaired[i];
        html += "<li>";
        if (const std::optional<std::string_view> line = lines.at(left.line); !line) {
            html += "<span class=\"where\">" + text::htmlMessage(wholeFileWords()) + "</span>";
        } else {
            html += "<span class=\"where\">" + text::htmlMessage(lineWords(left.line)) +
                    "</span><code class=\"line\">" +
                    text::htmlTextCut(*line, shownLineWidth, cutMark) + "</code>";
        }
        html += "<br>" + text::htmlText(left.text) + "</li>\n";
    }
    html += "</ul>\n";
    if (plan.unrepaired.size() > shownChanges) {
        const std::size_t more = plan.unrepaired.size() - shownChanges;
        html += "<p class=\"none\">" +
                text::htmlMessage(text::filled(
                    // TRANSLATORS: ends the list of what a repair leaves as it is, counting those
                    // not shown.
                    trn("and {count} more line left as it is.",
                        "and {count} more lines left as they are.", more),
                    {{"count", language::groupedNumber(more)}})) +
                "</p>\n";
    }
    return html;
}

// How the player has the repair made: by a double-click and a yes, or on the command line.
std::string howToRepair(const CheckOutcome& outcome, bool names) {
    const std::string name = fileNameOf(outcome.settingsName);
    const std::string shownName = "<code>" + text::htmlText(name) + "</code>";
    const std::string program = "<code>tolvane-check.exe</code>";
    const std::string yes = "<kbd>" + text::htmlText(language::shortYes()) + "</kbd>";
    std::string html = "<div class=\"apply\">\n<p><b>" +
                       text::htmlMessage(
                           // TRANSLATORS: begins the paragraph on how to have the file repaired.
                           tr("To repair it:")) +
                       "</b> ";
    html += text::filled(
        text::htmlMessage(
            outcome.installation
                // TRANSLATORS: {program} is tolvane-check.exe, {answer} the short yes of the
                // question in your language (y in English), {file} the settings file's name.
                ? tr("double-click {program} again and answer {answer} when it asks whether to "
                     "repair {file}.")
                // TRANSLATORS: {program} is tolvane-check.exe, {answer} the short yes of the
                // question in your language (y in English), {file} the settings file's name.
                : tr("drop {file} on {program} and answer {answer} when it asks whether to "
                     "repair {file}.")),
        {{"program", program}, {"answer", yes}, {"file", shownName}});
    if (names) {
        html += " " + text::filled(text::htmlMessage(
                                       // TRANSLATORS: {answer} is the short yes of the question in
                                       // your language (y in English).
                                       tr("A second question asks about the names the checker "
                                          "suggests: answer {answer} to it too only if the lines "
                                          "were meant to set those settings.")),
                                   {{"answer", yes}});
    }
    const std::string command =
        "<code>" +
        text::htmlText("tolvane-check --fix" + (outcome.installation
                                                    ? std::string()
                                                    : " " + promptWord(outcome.settingsName))) +
        "</code>";
    const std::string dryRun = "<code>--dry-run</code>";
    const std::string namesOption = "<code>--names</code>";
    std::string_view orCommand;
    if (outcome.installation) {
        // TRANSLATORS: {command} is the command that repairs the file, {dryrun} and {names}
        // options of it; they stay as they are.
        orCommand = names ? tr("Or, in a command prompt in the game folder: {command} (with "
                               "{dryrun} it shows the change and writes nothing; with {names} it "
                               "takes the suggested names too).")
                          // TRANSLATORS: {command} is the command that repairs the file,
                          // {dryrun} an option of it; they stay as they are.
                          : tr("Or, in a command prompt in the game folder: {command} (with "
                               "{dryrun} it shows the change and writes nothing).");
    } else {
        // TRANSLATORS: {command} is the command that repairs the file, {dryrun} and {names}
        // options of it; they stay as they are.
        orCommand = names ? tr("Or, in a command prompt: {command} (with {dryrun} it shows the "
                               "change and writes nothing; with {names} it takes the suggested "
                               "names too).")
                          // TRANSLATORS: {command} is the command that repairs the file,
                          // {dryrun} an option of it; they stay as they are.
                          : tr("Or, in a command prompt: {command} (with {dryrun} it shows the "
                               "change and writes nothing).");
    }
    html += " " +
            text::filled(text::htmlMessage(orCommand),
                         {{"command", command}, {"dryrun", dryRun}, {"names", namesOption}}) +
            "</p>\n";
    html += "<p>" +
            text::filled(text::htmlMessage(
                             // TRANSLATORS: {backup} is the name of the copy a repair keeps,
                             // {second} and {third} the endings of the names it takes when that one
                             // is taken (.bak.2, .bak.3).
                             tr("Your file is kept beside it as {backup} (or "
                                "{second}, {third}, ... when that name is taken: no "
                                "backup is overwritten). Nothing changes until you "
                                "ask for it.")),
                         {{"backup", "<code>" + text::htmlText(backupNameOf(name)) + "</code>"},
                          {"second", "<code>.bak.2</code>"},
                          {"third", "<code>.bak.3</code>"}}) +
            "</p>\n</div>\n";
    return html;
}

} // namespace

std::string repairSection(const CheckOutcome& outcome) {
    const RepairPlan& plan = outcome.settings.repair;
    if (!outcome.settingsRead || !repairsAnything(plan, true)) {
        return {};
    }
    const std::string safe = repairableProblems(plan);
    const std::string names = suggestedNameProblems(plan, !safe.empty());
    std::vector<std::string> sentences;
    for (const std::string& sentence : {safe, names}) {
        if (!sentence.empty()) {
            sentences.push_back(text::htmlText(sentence) + ".");
        }
    }
    if (!plan.changes.empty()) {
        sentences.push_back(
            text::filled(text::htmlMessage(
                             // TRANSLATORS: explains the view of the changes below it: {minus} and
                             // {plus} are the marks of its lines, − and +.
                             tr("Each line marked {minus} is as it is now; the lines marked {plus} "
                                "under it take its place.")),
                         {{"minus", "&minus;"}, {"plus", "+"}}));
    }
    std::string html = "<section id=\"repair\">\n<h2>" +
                       text::htmlMessage(
                           // TRANSLATORS: a heading of the report page, over the repair of the
                           // file. tolvane-check is the program's name: keep it as it is.
                           tr("The repair tolvane-check offers")) +
                       "</h2>\n<p>" + text::joined(sentences, " ") + "</p>\n";
    html += howToRepair(outcome, !names.empty());
    if (!plan.fileRepairs.empty()) {
        html += "<ul class=\"whole\">\n";
        for (const FileRepair& repair : plan.fileRepairs) {
            html += "<li><span class=\"where\">" + text::htmlMessage(wholeFileWords()) +
                    "</span> " + text::htmlText(repair.text) + "</li>\n";
        }
        html += "</ul>\n";
    }
    if (!plan.changes.empty()) {
        html += changesView(plan);
    }
    return html + unrepairedList(plan) + "</section>\n";
}

} // namespace tolvane::check
