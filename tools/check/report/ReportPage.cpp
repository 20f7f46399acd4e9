#include "ReportPage.h"

#include "EvidenceReport.h"
#include "HtmlText.h"
#include "RepairSection.h"
#include "ReportLimits.h"
#include "ReportWords.h"
#include "SpellingNote.h"
#include "SupportText.h"
#include "TextFormat.h"
#include "Translation.h"
#include "UnifiedDiff.h"
#include "VersionText.h"

#include <string_view>

namespace tolvane::check {

using language::tr;

namespace {

constexpr std::string_view style = R"css(
body { font-family: "Segoe UI", Helvetica, Arial, sans-serif; margin: 0 auto; max-width: 1240px;
       padding: 0 20px 40px; color: #1b1b1b; background: #fafafa; line-height: 1.4;
       overflow-wrap: break-word; hyphens: auto; }
header { display: flex; justify-content: space-between; align-items: baseline;
         border-bottom: 2px solid #1d3557; margin-bottom: 16px; }
header h1 { font-size: 22px; margin: 14px 0 8px; color: #1d3557; }
header p { margin: 0; color: #555; font-size: 13px; }
h2 { font-size: 18px; margin: 28px 0 8px; color: #1d3557; }
h3 { font-size: 15px; margin: 18px 0 6px; color: #1d3557; }
.verdict { padding: 14px 18px; border-radius: 6px; font-size: 19px; font-weight: 600;
           border-left: 8px solid; }
.verdict.good { background: #e6f4ea; border-color: #2d7d46; }
.verdict.warn { background: #fff4e0; border-color: #d98a00; }
.verdict.bad { background: #fde8e8; border-color: #b3261e; }
.verdict p { margin: 0; }
.verdict .code { font-size: 13px; font-weight: normal; color: #555; margin-top: 4px; }
table { border-collapse: collapse; background: white; }
th, td { text-align: left; padding: 4px 12px; border-bottom: 1px solid #ddd; vertical-align: top;
         overflow-wrap: anywhere; }
th { background: #eef1f5; }
td.value { text-align: right; font-variant-numeric: tabular-nums; }
.present { color: #2d7d46; font-weight: 600; }
.missing { color: #b3261e; font-weight: 600; }
ul.problems li, ol.findings li { margin: 6px 0; }
ol.findings { padding-left: 22px; }
.kind { display: inline-block; min-width: 70px; font-size: 12px; font-weight: 700;
        text-transform: uppercase; }
.rejected .kind { color: #b3261e; }
.warning .kind { color: #a76400; }
.where { font-weight: 600; margin-right: 6px; }
code, pre { font-family: Consolas, "DejaVu Sans Mono", monospace; font-size: 13px; }
code.line { background: #f0f0f0; border: 1px solid #ddd; padding: 1px 5px; white-space: pre-wrap;
            overflow-wrap: anywhere; }
.cut { color: #555; font-style: italic; }
.file { background: #fff4e0; border: 1px solid #d98a00; border-radius: 6px; padding: 4px 14px; }
.byte { color: #8a4a12; background: #fbe3c8; border-radius: 2px; }
.none { color: #555; font-style: italic; }
.chart { background: white; border: 1px solid #ddd; }
.chart svg { display: block; width: 100%; height: auto; }
#repair p, #repair li { max-width: 900px; }
.apply { background: #eef1f5; border-left: 6px solid #1d3557; border-radius: 4px;
         padding: 2px 14px; }
kbd { font-family: Consolas, "DejaVu Sans Mono", monospace; font-size: 13px; font-weight: 700;
      border: 1px solid #999; border-radius: 3px; padding: 0 4px; background: white; }
ul.whole, ul.unrepaired { padding-left: 22px; }
ul.whole li, ul.unrepaired li { margin: 6px 0; }
.changes { background: white; border: 1px solid #ddd; margin-top: 12px; padding: 4px 0; }
.changes .row { display: flex; font-family: Consolas, "DejaVu Sans Mono", monospace;
                font-size: 13px; }
.changes .num { flex: 0 0 3.5em; text-align: right; color: #777; padding-right: 6px; }
.changes .mark { flex: 0 0 1.4em; text-align: center; font-weight: 700; }
.changes code { flex: 1 1 auto; min-width: 0; white-space: pre-wrap; overflow-wrap: anywhere; }
.changes .old { background: #fde8e8; }
.changes .old .mark { color: #b3261e; }
.changes .new { background: #e6f4ea; }
.changes .new .mark { color: #2d7d46; }
.changes .names.new { background: #fff4e0; }
.changes .names.new .mark { color: #a76400; }
.changes .fixes { padding: 2px 8px 8px 5.6em; font-size: 13px; color: #444; }
.changes .only { font-weight: 600; color: #a76400; }
.changes .gap { padding: 2px 8px 2px 5.6em; font-size: 13px; color: #777; font-style: italic; }
pre.log { background: white; border: 1px solid #ddd; padding: 8px; white-space: pre-wrap;
          overflow-wrap: anywhere; }
pre.support { background: white; border: 1px solid #1d3557; padding: 8px; white-space: pre-wrap;
              overflow-wrap: anywhere; user-select: all; -webkit-user-select: all; }
footer { margin-top: 30px; font-size: 12px; color: #777; }
@media (max-width: 520px) {
  body { padding: 0 10px 30px; }
  header { flex-wrap: wrap; }
  th, td { padding: 4px 6px; }
}
)css";

std::string toneOf(int code) {
    if (code == checkClean) {
        return "good";
    }
    return code == checkWarnings ? "warn" : "bad";
}

std::string codeMeaning(int code) {
    switch (code) {
    case checkClean:
        // TRANSLATORS: under the verdict on the report page: the program's exit code and what
        // it means.
        return std::string(tr("exit code 0: nothing to report"));
    case checkWarnings:
        // TRANSLATORS: under the verdict on the report page: the program's exit code and what
        // it means.
        return std::string(tr("exit code 1: warnings"));
    case checkRejected:
        // TRANSLATORS: under the verdict on the report page: the program's exit code and what
        // it means.
        return std::string(tr("exit code 2: the plugin ignores lines"));
    default:
        // TRANSLATORS: under the verdict on the report page: the program's exit code and what
        // it means.
        return std::string(tr("exit code 4: the plugin cannot load"));
    }
}

std::string verdictSection(const CheckOutcome& outcome) {
    const Verdict verdict = verdictOf(outcome);
    return "<section id=\"verdict\" class=\"verdict " + toneOf(verdict.code) + "\">\n<p>" +
           text::htmlText(verdict.headline) + "</p>\n<p class=\"code\">" +
           text::htmlMessage(codeMeaning(verdict.code)) + "</p>\n</section>\n";
}

std::string fileRow(const InstalledFile& file) {
    std::string row = "<tr><td><code>" + text::htmlText(file.name) + "</code></td><td>" +
                      text::htmlText(file.role) + "</td><td>";
    if (!file.usable()) {
        return row + "<span class=\"missing\">" + text::htmlMessage(presenceWord(file)) +
               "</span></td></tr>\n";
    }
    row += "<span class=\"present\">" + text::htmlMessage(presenceWord(file)) + "</span>";
    if (file.foundAs != file.name) {
        // TRANSLATORS: after "here" in the table of the game folder's files: {name} is the
        // file's name as the folder writes it, in other capitals.
        row += " " + text::filled(text::htmlMessage(tr("(as {name})")),
                                  {{"name", "<code>" + text::htmlText(file.foundAs) + "</code>"}});
    }
    return row + "</td></tr>\n";
}

std::string installationSection(const Installation& installation) {
    std::string html = "<section id=\"installation\">\n<h2>" +
                       // TRANSLATORS: a heading of the report page: the files of the game folder.
                       text::htmlMessage(tr("Installation")) + "</h2>\n<p>" +
                       text::htmlMessage(
                           // TRANSLATORS: heads the table of the game folder's files;
                           // tolvane-check is the program's name.
                           tr("The folder of tolvane-check, which should be the game "
                              "folder:")) +
                       "</p>\n<table>\n<tr><th>" +
                       // TRANSLATORS: a column's heading in the table of the game folder's files.
                       text::htmlMessage(tr("File")) + "</th><th>" +
                       // TRANSLATORS: a column's heading in the table of the game folder's files.
                       text::htmlMessage(tr("What it is")) + "</th><th>" +
                       // TRANSLATORS: a column's heading in the table of the game folder's files.
                       text::htmlMessage(tr("In the folder")) + "</th></tr>\n";
    html +=
        fileRow(installation.plugin) + fileRow(installation.hook) + fileRow(installation.settings);
    html += "</table>\n";
    if (installation.problems.empty()) {
        html +=
            "<p class=\"none\">" +
            text::htmlMessage(
                // TRANSLATORS: under the table of the game folder's files, when nothing is missing.
                tr("Everything the plugin needs is in place.")) +
            "</p>\n";
    } else {
        html += "<ul class=\"problems\">\n";
        for (const std::string& problem : installation.problems) {
            html += "<li>" + text::htmlText(problem) + "</li>\n";
        }
        html += "</ul>\n";
    }
    return html + "</section>\n";
}

std::string evidenceSection(const CheckOutcome& outcome) {
    const std::vector<EvidencePoint> points = evidencePoints(outcome);
    if (points.empty()) {
        return {};
    }
    std::string html =
        "<section id=\"evidence\">\n<h2>" + text::htmlMessage(evidenceHeading()) + "</h2>\n";
    for (const EvidencePoint& point : points) {
        html += "<p>" + text::htmlText(point.sentence) + "</p>\n";
        if (point.steps.empty()) {
            continue;
        }
        html += "<ol class=\"steps\">\n";
        for (const std::string& step : point.steps) {
            html += "<li>" + text::htmlText(step) + "</li>\n";
        }
        html += "</ol>\n";
    }
    return html + "</section>\n";
}

std::string findingItem(const Finding& finding, const SettingsReport& settings,
                        SpellingNotes& notes) {
    const bool rejected = finding.kind == Finding::Kind::Rejected;
    std::string html = std::string("<li class=\"finding ") + (rejected ? "rejected" : "warning") +
                       "\"><span class=\"kind\">" + text::htmlMessage(kindWord(finding.kind)) +
                       "</span> ";
    if (finding.line == 0) {
        const std::string_view about = finding.topic == Finding::Topic::Encoding
                                           ? wholeFileWords()
                                           // TRANSLATORS: on the report page, what a finding is
                                           // about: the settings in force as a whole.
                                           : tr("all settings");
        html += "<span class=\"where\">" + text::htmlMessage(about) + "</span>";
    } else {
        html +=
            "<span class=\"where\">" + text::htmlMessage(lineWords(finding.shownLine)) + "</span>";
        if (finding.line <= settings.lines.size()) {
            html += "<code class=\"line\">" +
                    text::htmlTextCut(settings.lines[finding.line - 1], shownLineWidth, cutMark) +
                    "</code>";
        }
    }
    return html + "<br>" + text::htmlText(notes.marked(finding.text)) + "</li>\n";
}

std::string fileSection(const CheckOutcome& outcome) {
    if (!outcome.settingsRead) {
        return {};
    }
    const std::vector<std::string> notes = fileNotes(outcome.settings, outcome.settingsName);
    if (notes.empty()) {
        return {};
    }
    std::string html = "<section id=\"file\" class=\"file\">\n";
    for (const std::string& note : notes) {
        html += "<p>" + text::htmlText(note) + "</p>\n";
    }
    return html + "</section>\n";
}

std::string findingsSection(const CheckOutcome& outcome, SpellingNotes& notes) {
    std::string html =
        "<section id=\"findings\">\n<h2>" +
        text::filled(
            text::htmlMessage(
                // TRANSLATORS: a heading of the report page; {file} is the settings file's name.
                tr("Findings in {file}")),
            {{"file", text::htmlText(outcome.settingsName)}}) +
        "</h2>\n";
    if (!outcome.settingsRead) {
        return html + "<p class=\"none\">" +
               text::htmlMessage(
                   // TRANSLATORS: under the heading "Findings in Tolvane.ini" when there is no such
                   // file.
                   tr("There is no settings file to read; the plugin uses its "
                      "built-in settings.")) +
               "</p>\n</section>\n";
    }
    const std::vector<Finding>& findings = outcome.settings.findings;
    if (findings.empty()) {
        return html + "<p class=\"none\">" +
               text::htmlMessage(
                   // TRANSLATORS: under the heading "Findings in ...", when there are none.
                   tr("None: the plugin reads the file as written.")) +
               "</p>\n</section>\n";
    }
    html += "<ol class=\"findings\">\n";
    const std::vector<bool> shown = shownFindings(findings);
    for (std::size_t i = 0; i < findings.size(); ++i) {
        if (shown[i]) {
            html += findingItem(findings[i], outcome.settings, notes);
        }
    }
    html += "</ol>\n";
    for (const std::string& rest : hiddenFindings(findings, outcome.settings.unshown)) {
        html += "<p class=\"none\">" + text::htmlText(rest) + ".</p>\n";
    }
    return html + "</section>\n";
}

std::string settingsSection(const CheckOutcome& outcome, SpellingNotes& notes) {
    std::string html = "<section id=\"settings\">\n<h2>" +
                       text::htmlMessage(
                           // TRANSLATORS: a heading of the report page, over the table of settings.
                           tr("Settings the plugin uses")) +
                       "</h2>\n<table>\n<tr><th>" +
                       // TRANSLATORS: a column's heading in the table of settings: its name.
                       text::htmlMessage(tr("Setting")) + "</th><th>" +
                       // TRANSLATORS: a column's heading in the table of settings.
                       text::htmlMessage(tr("Value")) + "</th><th>" +
                       // TRANSLATORS: a column's heading in the table of settings: where the
                       // value comes from ("built-in value", "line 5").
                       text::htmlMessage(tr("From")) + "</th></tr>\n";
    for (const SettingValue& setting : outcome.settings.settings) {
        const std::string_view remark = notes.forName(setting.name);
        html += "<tr><td><code>" + text::htmlText(setting.name) + "</code>" +
                (remark.empty() ? "" : " " + text::htmlText(remark)) + "</td><td class=\"value\">" +
                std::to_string(setting.value) + "</td><td>" +
                // TRANSLATORS: in the table of settings: the value is the plugin's built-in one.
                text::htmlMessage(setting.line == 0 ? std::string(tr("built-in value"))
                                                    : lineWords(setting.line)) +
                "</td></tr>\n";
    }
    return html + "</table>\n</section>\n";
}

std::string previewSection(const PreviewOrProblem& preview) {
    std::string html = "<section id=\"preview\">\n<h2>" +
                       text::htmlMessage(
                           // TRANSLATORS: a heading of the report page, over the chart of the wind.
                           tr("Preview: the wind on the simulator's default walk")) +
                       "</h2>\n";
    if (!preview.preview) {
        return html + "<p class=\"none\">" +
               text::filled(
                   text::htmlMessage(
                       // TRANSLATORS: {problem} is why the simulator could not run, in English.
                       tr("No preview: {problem}")),
                   {{"problem", text::htmlText(preview.problem)}}) +
               "</p>\n</section>\n";
    }
    html += "<p>" + text::htmlText(preview.preview->walk) + "</p>\n";
    for (const std::string& fact : preview.preview->facts) {
        html += "<p>" + text::htmlText(fact) + "</p>\n";
    }
    html += "<p>" +
            text::htmlMessage(
                // TRANSLATORS: describes the chart below it, whose labels stay in English: end the
                // translation with a sentence that says so, such as "(The chart's labels are in
                // English.)".
                tr("The upper panel is the wind speed, the lower one the wind heading "
                   "the plugin sets against the true direction of the way to the "
                   "target.")) +
            "</p>\n";
    // The chart is our own drawing; the only text of the player's in it is numbers.
    return html + "<div class=\"chart\">\n" + preview.preview->svg + "</div>\n</section>\n";
}

std::string logSection(const CheckOutcome& outcome) {
    if (!outcome.settingsRead) {
        return {};
    }
    std::string html = "<section id=\"log\">\n<h2>" + text::htmlMessage(logHeading()) +
                       "</h2>\n<pre class=\"log\">";
    const std::vector<std::string>& log = outcome.settings.log;
    const std::string hidden = hiddenLogLines(outcome.settings.logged);
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (i + 1 == log.size() && !hidden.empty()) {
            html += "<span class=\"cut\">" + text::htmlMessage(hidden) + "</span>\n";
        }
        html += text::htmlTextCut(log[i], shownLineWidth, cutMark) + "\n";
    }
    return html + "</pre>\n</section>\n";
}

// The lines of the summary, each escaped, kept as lines.
std::string supportBlock(std::string_view summary) {
    std::string html;
    for (std::string_view line : text::textLines(summary)) {
        const bool ended = line.ends_with('\n');
        html +=
            text::htmlText(ended ? line.substr(0, line.size() - 1) : line) + (ended ? "\n" : "");
    }
    return html;
}

// The summary to hand on, as one block a click selects whole (the page runs no script, so it
// has no copy button).
std::string supportSection(const CheckOutcome& outcome) {
    return "<section id=\"support\">\n<h2>" +
           text::htmlMessage(
               // TRANSLATORS: a heading of the report page, over the summary to hand on.
               tr("A summary to hand on")) +
           "</h2>\n<p>" +
           text::htmlMessage(
               // TRANSLATORS: under the heading "A summary to hand on"; Ctrl+C is the keys to
               // copy; tolvane-check --support prints the same text.
               tr("To ask for help in a forum or a bug report, click the block below (it is "
                  "selected whole), copy it with Ctrl+C and paste it into your post. It names "
                  "no private folder; tolvane-check --support prints the same text.")) +
           "</p>\n<pre class=\"support\">" + supportBlock(supportText(outcome)) +
           "</pre>\n</section>\n";
}

} // namespace

std::string reportPage(const CheckOutcome& outcome, const PreviewOrProblem& preview) {
    // TRANSLATORS: the page's title in the browser; {file} is the settings file's name.
    // Tolvane is the plugin's name.
    const std::string title = text::filled(text::htmlMessage(tr("Tolvane check: {file}")),
                                           {{"file", text::htmlText(outcome.settingsName)}});
    std::string html = "<!DOCTYPE html>\n<html lang=\"" +
                       std::string(language::languageInfo(language::languageInUse()).code) +
                       "\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>" +
                       title + "</title>\n<style>" + std::string(style) +
                       "</style>\n</head>\n<body>\n";
    // TRANSLATORS: the report page's main heading. Tolvane is the plugin's name.
    html += "<header><h1>" + text::htmlMessage(tr("Tolvane check")) + "</h1><p>" +
            text::htmlText(outcome.settingsName) + " &middot; tolvane-check " +
            std::string(version::releaseVersion()) + "</p></header>\n";
    html += verdictSection(outcome);
    html += fileSection(outcome);
    if (outcome.installation) {
        html += installationSection(*outcome.installation);
    }
    html += evidenceSection(outcome);
    SpellingNotes notes; // the findings come before the table
    html += findingsSection(outcome, notes);
    html += repairSection(outcome);
    html += settingsSection(outcome, notes);
    html += previewSection(preview);
    html += logSection(outcome);
    html += supportSection(outcome);
    html += "<footer>" +
            text::filled(
                text::htmlMessage(
                    // TRANSLATORS: the report page's last line; {version} is the program's version,
                    // such as 1.2.0. tolvane-check is the program's name: keep it as it is.
                    tr("Made by tolvane-check {version}, which reads the settings "
                       "file with the plugin's own code and changes it only when "
                       "you ask it to repair the file.")),
                {{"version", std::string(version::releaseVersion())}}) +
            "</footer>\n</body>\n</html>\n";
    return html;
}

} // namespace tolvane::check
