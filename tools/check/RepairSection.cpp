/*
 * Builds the part of an HTML page that shows what a repair would change and how to have it made.
 * The section is empty unless the settings were read and the plan repairs something, with or
 * without suggested names. Otherwise it strings together a summary, instructions, whole-file
 * repairs, a line-by-line view of the changes and a list of what stays unrepaired. Text from the
 * file or its path goes through htmlText or htmlTextCut, while the fixed markup around it is added
 * as it stands.
 */
#include "RepairSection.h"

#include "HtmlText.h"
#include "LineSpans.h"
#include "RepairReport.h"
#include "ReplaceFile.h"
#include "ReportLimits.h"
#include "TextFormat.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

namespace tolvane::check {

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
    // Going through char8_t makes the path read the bytes as UTF-8; a plain char string would be
    // taken in the system's own encoding on Windows.
    const std::u8string name =
        files::backupPath(fs::path(std::u8string(fileName.begin(), fileName.end())), 1).u8string();
    return {name.begin(), name.end()};
}

// The path as one word of a command typed into a Windows command prompt.
std::string promptWord(const std::string& path) {
    // "C:\Games\Tolvane.ini" stays bare, while "C:\My Games\Tolvane.ini" is put in quotes because
    // its blank would split it into two arguments.
    return path.find_first_of(" &()[]{}^=;!'+,`~%") == std::string::npos ? path : '"' + path + '"';
}

// `kind`, `number` and `mark` enter the page unescaped, so callers pass ready markup such as
// "&minus;". Only `line` may hold arbitrary text.
std::string row(std::string_view kind, std::string_view number, std::string_view mark,
                std::string_view line) {
    return "<div class=\"row " + std::string(kind) + "\"><span class=\"num\">" +
           std::string(number) + "</span><span class=\"mark\">" + std::string(mark) +
           "</span><code>" + text::htmlTextCut(line, shownLineWidth) + "</code></div>\n";
}

// `what` is taken as markup, since one caller passes a <code> element in it; text from the file
// must be escaped first.
std::string gapRow(std::string_view what) {
    return "<div class=\"gap\">" + std::string(what) + "</div>\n";
}

std::string changeRows(const LineChange& change) {
    const std::string kind = change.needsNames ? " names" : "";
    std::string html = row("old" + kind, std::to_string(change.line), "&minus;", change.oldLine);
    // New lines carry no number, as one old line may become several. With no new lines, the old
    // row stands alone above its fixes.
    for (const std::string& line : change.newLines) {
        html += row("new" + kind, "", "+", line);
    }
    html += "<div class=\"fixes\">";
    if (change.needsNames) {
        html += "<span class=\"only\">only if you take the suggested name:</span> ";
    }
    return html + text::htmlText(text::joined(change.fixes, "; ")) + "</div>\n";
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
    // Slot 0 is unused, so that a line's number is its index in both vectors. A change must
    // therefore name a line from 1 to `lines`.
    std::vector<bool> visible(lines + 1, false);
    std::vector<const LineChange*> changeOn(lines + 1, nullptr);
    for (std::size_t i = 0; i < shown; ++i) {
        const LineChange& change = plan.changes[i];
        changeOn[change.line] = &change;
        // The comparison comes first because the subtraction is unsigned: near the top of the file
        // it would wrap to a huge number instead of going below 1.
        const std::size_t first =
            change.line > shownLinesAroundChanges ? change.line - shownLinesAroundChanges : 1;
        const std::size_t last = std::min(change.line + shownLinesAroundChanges, lines);
        std::fill(visible.begin() + static_cast<std::ptrdiff_t>(first),
                  visible.begin() + static_cast<std::ptrdiff_t>(last) + 1, true);
    }
    // Takes the last shown change as the furthest one down, which holds as long as the plan lists
    // its changes in line order.
    const std::size_t lastShown = shown == 0 ? 0 : plan.changes[shown - 1].line;
    // A gap of a line or two is shown rather than cut.
    for (std::size_t line = 1; line <= lastShown; ++line) {
        // `end` stops at the next visible line or just past `lastShown`. On a visible line it
        // equals `line`, and nothing is filled.
        std::size_t end = line;
        while (end <= lastShown && !visible[end]) {
            ++end;
        }
        if (end - line <= 2) {
            std::fill(visible.begin() + static_cast<std::ptrdiff_t>(line),
                      visible.begin() + static_cast<std::ptrdiff_t>(end), true);
        }
        // The loop's own increment then steps over `end`, which is either visible already or past
        // the range.
        line = end;
    }
    std::string html = "<div class=\"changes\">\n";
    std::size_t cut = 0;
    for (std::size_t line = 1; line <= lines; ++line) {
        if (!visible[line]) {
            ++cut;
            continue;
        }
        // The hidden lines are announced only when the next visible one arrives, so a whole run
        // becomes a single row.
        if (cut > 0) {
            html += gapRow(text::counted(cut, "line") + " as " + (cut == 1 ? "it is" : "they are"));
            cut = 0;
        }
        html += changeOn[line] != nullptr ? changeRows(*changeOn[line])
                                          : row("same", std::to_string(line), "",
                                                lineOf(plan.text, spans.lines[line - 1]));
    }
    // The tail holds changed lines too in this case, so it must not be described as lines left "as
    // they are".
    if (plan.changes.size() > shown) {
        html += gapRow("and " + text::counted(plan.changes.size() - shown, "more changed line") +
                       " below, which <code>tolvane-check --fix --dry-run</code> shows");
    } else if (cut > 0) {
        html +=
            gapRow(text::counted(cut, "more line") + " as " + (cut == 1 ? "it is" : "they are"));
    }
    return html + "</div>\n";
}

std::string unrepairedList(const RepairPlan& plan) {
    if (plan.unrepaired.empty()) {
        return {};
    }
    const LineSpans spans = lineSpans(plan.text);
    std::string html = "<h3>Not repaired</h3>\n<ul class=\"unrepaired\">\n";
    for (std::size_t i = 0; i < plan.unrepaired.size() && i < shownChanges; ++i) {
        const Unrepaired& left = plan.unrepaired[i];
        html += "<li>";
        // Such an entry has no line to quote; the check also guards the index `left.line - 1`
        // below.
        if (left.line == 0 || left.line > spans.lines.size()) {
            html += "<span class=\"where\">the whole file</span>";
        } else {
            html +=
                "<span class=\"where\">line " + std::to_string(left.line) +
                "</span><code class=\"line\">" +
                text::htmlTextCut(lineOf(plan.text, spans.lines[left.line - 1]), shownLineWidth) +
                "</code>";
        }
        html += "<br>" + text::htmlText(left.text) + "</li>\n";
    }
    html += "</ul>\n";
    if (plan.unrepaired.size() > shownChanges) {
        html += "<p class=\"none\">and " +
                text::counted(plan.unrepaired.size() - shownChanges, "more line") +
                " left as they are.</p>\n";
    }
    return html;
}

// How the player has the repair made: by a double-click and a yes, or on the command line.
std::string howToRepair(const CheckOutcome& outcome, bool names) {
    const std::string name = fileNameOf(outcome.settingsName);
    const std::string shownName = "<code>" + text::htmlText(name) + "</code>";
    std::string html = "<div class=\"apply\">\n<p><b>To repair it:</b> ";
    html += outcome.installation ? "double-click <code>tolvane-check.exe</code> again"
                                 : "drop " + shownName + " on <code>tolvane-check.exe</code>";
    html += " and answer <kbd>y</kbd> when it asks whether to repair " + shownName + ".";
    if (names) {
        html += " A second question asks about the names the checker suggests: answer "
                "<kbd>y</kbd> to it too only if the lines were meant to set those settings.";
    }
    // In an installation the command needs no path, because it is to be typed in the game folder.
    // Elsewhere the path is given the way the user named the file.
    const std::string command =
        "tolvane-check --fix" +
        (outcome.installation ? std::string() : " " + promptWord(outcome.settingsName));
    html += " Or, in a command prompt" +
            std::string(outcome.installation ? " in the game folder" : "") + ": <code>" +
            text::htmlText(command) +
            "</code> (with <code>--dry-run</code> it shows the change and writes nothing" +
            (names ? "; with <code>--names</code> it takes the suggested names too" : "") +
            ").</p>\n";
    html += "<p>Your file is kept beside it as <code>" + text::htmlText(backupNameOf(name)) +
            "</code> (or <code>.bak.2</code>, <code>.bak.3</code>, ... when that name is taken: "
            "no backup is overwritten). Nothing changes until you ask for it.</p>\n</div>\n";
    return html;
}

} // namespace

std::string repairSection(const CheckOutcome& outcome) {
    const RepairPlan& plan = outcome.settings.repair;
    // Passing true counts changes that need names as well, so a plan with nothing else still gets
    // its section.
    if (!outcome.settingsRead || !repairsAnything(plan, true)) {
        return {};
    }
    const std::string safe = repairableProblems(plan);
    // "more problem" is right only when a sentence on the ordinary repairs comes before it.
    const std::string names = suggestedNameProblems(plan, !safe.empty());
    std::vector<std::string> sentences;
    for (const std::string& sentence : {safe, names}) {
        if (!sentence.empty()) {
            sentences.push_back(text::htmlText(sentence) + ".");
        }
    }
    if (!plan.changes.empty()) {
        // Already markup because of "&minus;", so unlike the sentences above it skips htmlText,
        // which would show the entity as plain text.
        sentences.emplace_back("Each line marked &minus; is as it is now; the lines marked + "
                               "under it take its place.");
    }
    std::string html = "<section id=\"repair\">\n<h2>The repair tolvane-check offers</h2>\n<p>" +
                       text::joined(sentences, " ") + "</p>\n";
    html += howToRepair(outcome, !names.empty());
    if (!plan.fileRepairs.empty()) {
        html += "<ul class=\"whole\">\n";
        for (const FileRepair& repair : plan.fileRepairs) {
            html += "<li><span class=\"where\">the whole file</span> " +
                    text::htmlText(repair.text) + "</li>\n";
        }
        html += "</ul>\n";
    }
    if (!plan.changes.empty()) {
        html += changesView(plan);
    }
    return html + unrepairedList(plan) + "</section>\n";
}

} // namespace tolvane::check
