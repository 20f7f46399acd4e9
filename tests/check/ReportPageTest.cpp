// The report page and its preview: the verdict a player reads first, a page that shows a
// hostile settings file as text, and the same chart as tolvane-sim draws.
#include "ReportPage.h"
#include "CheckOutcome.h"
#include "GameEvents.h"
#include "PluginActivity.h"
#include "ReportLimits.h"
#include "Scenario.h"
#include "ScratchDirectory.h"
#include "SimRun.h"
#include "SvgChart.h"
#include "WindPreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace tolvane;
using namespace tolvane::check;

namespace {

// An absent part keeps its expected name and description; what changes is its flag and the last
// member, which is empty when the part was not found. Tests can thus switch plugin, hook and
// settings independently.
Installation installationWith(bool plugin, bool hook, bool settings) {
    Installation installation;
    installation.plugin = {"Tolvane.asi", "the plugin", plugin, plugin ? "Tolvane.asi" : ""};
    installation.hook = {"ScriptHookRDR2.dll", "the script hook", hook,
                         hook ? "ScriptHookRDR2.dll" : ""};
    installation.settings = {"Tolvane.ini", "the settings", settings,
                             settings ? "Tolvane.ini" : ""};
    return installation;
}

// One row of the verdict table. An installation of std::nullopt stands for a check of a single
// file, where nothing is said about the game folder; with a value the headline speaks about
// whether the plugin can run. The member what goes into the failure trace.
struct VerdictCase {
    const char* what;
    std::optional<Installation> installation;
    bool settingsRead;
    std::vector<Finding> findings;
    int code;
    const char* headline;
};

// Made by hand instead of by examineSettings, so the verdict table depends on the kinds and the
// number of findings alone. Their line numbers and texts appear in none of the expected headlines.
const Finding rejected{Finding::Kind::Rejected, 3, "the value is missing"};
const Finding warning{Finding::Kind::Warning, 4, "nothing reads the name \"X\""};

} // namespace

// The rows fix the order of severity: a missing plugin or hook outranks rejected lines, and
// rejected lines outrank warnings. With one rejected line and two warnings the code is
// checkRejected, while the headline still counts both kinds. A complete folder without a settings
// file gives checkWarnings although it has no findings.
TEST(ReportPageTest, VerdictIsTheWorstOfInstallationAndFindings) {
    const VerdictCase cases[] = {
        {"file, clean",
         std::nullopt,
         true,
         {},
         checkClean,
         "The plugin reads my.ini as written: nothing to report."},
        {"file, a warning",
         std::nullopt,
         true,
         {warning},
         checkWarnings,
         "The plugin reads every line of my.ini, but there is 1 warning."},
        {"file, both",
         std::nullopt,
         true,
         {rejected, warning, warning},
         checkRejected,
         "The plugin ignores 1 line of my.ini, and there are 2 warnings."},
        {"file, rejected lines and one warning",
         std::nullopt,
         true,
         {rejected, rejected, warning},
         checkRejected,
         "The plugin ignores 2 lines of my.ini, and there is 1 warning."},
        {"folder, complete",
         installationWith(true, true, true),
         true,
         {},
         checkClean,
         "All is well: Tolvane is installed and reads my.ini as written."},
        {"folder, no settings file",
         installationWith(true, true, false),
         false,
         {},
         checkWarnings,
         "Tolvane is installed but reads no Tolvane.ini: it runs with its built-in settings."},
        {"folder, no hook, rejected lines",
         installationWith(true, false, true),
         true,
         {rejected},
         checkCannotLoad,
         "Tolvane will not run in the game: the script hook ScriptHookRDR2.dll is not in this "
         "folder."},
        {"folder, no plugin",
         installationWith(false, true, true),
         true,
         {},
         checkCannotLoad,
         "Tolvane will not run in the game: Tolvane.asi is not in this folder."},
        {"folder, neither",
         installationWith(false, false, false),
         false,
         {},
         checkCannotLoad,
         "Tolvane will not run in the game: neither Tolvane.asi nor ScriptHookRDR2.dll is in "
         "this folder."},
    };
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.what);
        CheckOutcome outcome;
        // The name differs from Tolvane.ini on purpose of the comparison: headlines about the
        // checked file must carry my.ini, whereas the row without a settings file must name the
        // Tolvane.ini the plugin looks for.
        outcome.settingsName = "my.ini";
        outcome.installation = c.installation;
        outcome.settingsRead = c.settingsRead;
        outcome.settings.findings = c.findings;
        const Verdict verdict = verdictOf(outcome);
        EXPECT_EQ(verdict.code, c.code);
        EXPECT_EQ(verdict.headline, c.headline);
    }
}

TEST(ReportPageTest, PageShowsAHostileFileAsTextAndHoldsOnlyASCII) {
    // Markup stands in a name, in a value and, with a quote in front, where it could close an
    // attribute. The fourth line mixes the byte FF, which no UTF-8 text contains, with C3 A4, a
    // valid two-byte character.
    const std::string bytes = "Enabled=1\n"
                              "<script>alert(1)</script>=1\n"
                              "HintDuration=5 <b>\n"
                              "Gust\xFF\xC3\xA4=2\n"
                              "\"><img src=x onerror=alert(1)>=3\n";
    CheckOutcome outcome;
    outcome.settingsName = "<i>Tolvane.ini";
    outcome.installation = installationWith(true, true, true);
    outcome.settingsRead = true;
    outcome.settings = examineSettings(bytes);
    const std::string page = reportPage(outcome, {previewWind(bytes), {}});

    // Characters outside ASCII must reach the page as references. The range test works whether
    // char is signed or not: a byte from 0x80 up is either negative and below 0x20, or above 0x7F.
    // Tabs and carriage returns fail it too.
    EXPECT_TRUE(std::ranges::all_of(
        page, [](char byte) { return (byte >= 0x20 && byte < 0x7F) || byte == '\n'; }));
    // The search covers the whole page, so the page's own markup must do without these tags as
    // well; a template that used <b> or <script> would fail here.
    for (const char* absent : {"<script", "<img", "<b>", "<i>"}) {
        EXPECT_EQ(page.find(absent), std::string::npos) << absent;
    }
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;=1"), std::string::npos);
    // The two kinds of byte take different paths. FF is no character and is shown as a marked
    // escape; C3 A4 decodes to 3 * 64 + 36 = 228, which is E4 in hexadecimal, and becomes a
    // character reference.
    EXPECT_NE(page.find("Gust<span class=\"byte\">\\xFF</span>&#xE4;=2"), std::string::npos);
    EXPECT_NE(page.find("&lt;i&gt;Tolvane.ini"), std::string::npos);
    EXPECT_EQ(outcome.settings.findings.size(), 4u);
    for (const Finding& finding : outcome.settings.findings) {
        EXPECT_NE(page.find("line " + std::to_string(finding.line) + "</span>"), std::string::npos)
            << finding.text;
    }
    // The second search starts one character past the first hit, so it finds a further chart if
    // the page holds one.
    EXPECT_EQ(page.find("<svg", page.find("<svg") + 1), std::string::npos) << "one chart only";
}

// The preview has its own entry point, previewWind, which takes just the settings text. This test
// runs the simulation by hand on the default scenario and demands the same SVG, character for
// character, so a change to the chart or the walk on one side alone shows up.
TEST(ReportPageTest, PreviewIsTheChartTolvaneSimDrawsOfTheDefaultWalk) {
    const sim::Scenario walk = sim::defaultScenario();
    std::string simChart;
    {
        // The chart as tolvane-sim draws it of its run of the walk.
        const ScratchDirectory scratch;
        // The plan stores the address of this reader, so the reader must outlive the run. It
        // gathers the passes while runPlugin works, and finish turns them into the activity once
        // the record tells when the run ended.
        outputs::ActivityReader passes;
        run::RunPlan plan;
        plan.readers.push_back(&passes);
        const run::RunRecord record = run::runPlugin(walk, plan, *run::linkedPlugin(), "run");
        const outputs::PluginActivity activity = passes.finish(record.endedAt);
        simChart = outputs::windChart(activity, *record.world,
                                      outputs::gameEvents(*record.world, activity, record.end),
                                      record.settings, record.end);
    }
    // The settings text comes from the scenario itself, so both sides run on identical bytes. The
    // dereference needs a default scenario that carries a settings file.
    const WindPreview preview = previewWind(*walk.settingsFile);
    // The simulator's chart is a document of its own with an XML declaration, which has no place
    // inside an HTML page. The comparison therefore starts at the svg element; the text before it
    // is the one permitted difference.
    ASSERT_TRUE(simChart.starts_with("<?xml"));
    EXPECT_EQ(preview.svg, simChart.substr(simChart.find("<svg")));
    // The sentence spells out the times of the default scenario. Changing an event there means
    // changing this text and, most likely, the hint counts below.
    EXPECT_EQ(preview.walk,
              "The real plugin with these settings in a simulated game, for 600 s: the player "
              "walks; a target point is set at 5 s and cleared at 540 s; the reveal-HUD control "
              "is pressed at 120 s; a mission runs from 200 s to 260 s; the radar is shown from "
              "320 s to 350 s.");
    // The next check reads facts[0], so an empty list has to end the test here. The expected
    // counts must add up: 3 on becoming active, 1 on the press and 4 automatic make 8.
    ASSERT_FALSE(preview.facts.empty());
    EXPECT_TRUE(
        preview.facts[0].starts_with("Over the walk the plugin started 8 hints (3 on becoming "
                                     "active, 1 on the reveal-HUD press, 4 automatic)"))
        << preview.facts[0];
}

TEST(ReportPageTest, PreviewOfTheSettingsInForceIsThatOfTheWholeFile) {
    // Rejected lines, names set again, names that are no setting, comments and text after
    // Ctrl-Z: the preview runs the plugin on the lines that leave the settings in force only,
    // and must show what the plugin does with the whole file.
    const std::string files[] = {
        "HintDuration=9\r\nHintDuration = 3\r\nOther=4\r\n; note\r\nNormalWindSpeed=30\r\n"
        "HintDuration=2\r\nEnalbeHintWind=0\r\nEnalbeHintWind=1\r\n",
        "AutomaticTriggersInterval=1\nHintWindSpeed=15\nAutomaticTriggersInterval=9x\n"
        "UsePaths=0\nHintWindSpeed=40\x1AHintWindSpeed=2\n",
        "Enabled=0\nEnabled=1\nEnabled=yes\n",
    };
    // EnalbeHintWind in the first file is the spelling the plugin reads, as the repair test
    // further down shows; correcting it would turn the line into an unknown name and lose the
    // case.
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        sim::Scenario walk = sim::defaultScenario();
        // The walk stays the default one and just its settings are replaced, which matches what
        // previewWind does with a player's file. The whole text goes in here, including the lines
        // the preview leaves out.
        walk.settingsFile = file;
        std::string simChart;
        {
            // Declared inside the loop so that each file runs in a scratch directory of its own
            // and starts without the log or settings of the one before.
            const ScratchDirectory scratch;
            outputs::ActivityReader passes;
            run::RunPlan plan;
            plan.readers.push_back(&passes);
            const run::RunRecord record = run::runPlugin(walk, plan, *run::linkedPlugin(), "run");
            const outputs::PluginActivity activity = passes.finish(record.endedAt);
            simChart = outputs::windChart(activity, *record.world,
                                          outputs::gameEvents(*record.world, activity, record.end),
                                          record.settings, record.end);
        }
        const WindPreview preview = previewWind(file);
        // Comparing the charts is enough to catch a setting that was dropped or resolved
        // differently, provided it changes the wind or the events drawn.
        EXPECT_EQ(preview.svg, simChart.substr(simChart.find("<svg")));
    }
}

// A plugin that is switched off leaves nothing to count, so the facts shrink to the single
// sentence about the stop. The chart is still drawn, and it begins directly with the svg element,
// ready to stand in the page.
TEST(ReportPageTest, PreviewSaysWhenThePluginStopsAtStartUp) {
    const WindPreview preview = previewWind("Enabled=0\n");
    ASSERT_EQ(preview.facts.size(), 1u);
    EXPECT_TRUE(preview.facts[0].starts_with("The plugin stopped at start-up")) << preview.facts[0];
    EXPECT_TRUE(preview.svg.starts_with("<svg"));
}

TEST(ReportPageTest, EncodingComesFirstInTheVerdictAndTheFileNote) {
    // FF FE is the byte-order mark of little-endian UTF-16. The loop then writes each ASCII
    // character as its own byte followed by a zero, so "E" becomes 45 00.
    std::string bytes = "\xFF\xFE";
    for (const char byte : std::string("Enabled=1\r\nHintDuration=8\r\n")) {
        // The braces append exactly two characters, the zero included. Appending a string literal
        // would stop at the zero and leave plain ASCII behind the mark.
        bytes += {byte, '\0'};
    }
    CheckOutcome outcome;
    outcome.settingsName = "Tolvane.ini";
    outcome.settingsRead = true;
    outcome.settings = examineSettings(bytes);
    const Verdict verdict = verdictOf(outcome);
    EXPECT_EQ(verdict.code, checkRejected);
    EXPECT_TRUE(verdict.headline.starts_with("Tolvane.ini is saved as UTF-16, which the plugin "
                                             "cannot read"))
        << verdict.headline;
    // The page accepts a reason in place of a preview, so this test needs no simulated run.
    const std::string page = reportPage(outcome, {std::nullopt, "not needed here"});
    // The position of the note is the fixed point for the checks below: the verdict has to come
    // before it and the findings after it.
    const std::size_t note = page.find("<section id=\"file\"");
    ASSERT_NE(note, std::string::npos);
    EXPECT_LT(page.find("<section id=\"verdict\""), note);
    EXPECT_LT(note, page.find("<section id=\"findings\""));
    // The search begins at the note, so words in the verdict above cannot satisfy it.
    EXPECT_NE(page.find("UTF-16 little-endian text with its byte-order mark", note),
              std::string::npos);
}

TEST(ReportPageTest, PageOfALongForeignFileStaysSmallAndNeverScrollsSideways) {
    // The loop stops at the first size of 100,000 bytes or more, after about 3,650 lines, each
    // with a name of its own and four bytes that need escaping. The last line adds 17,000 zero
    // bytes, which tests the cut within one line as opposed to the cut in the number of lines.
    std::string bytes;
    for (int i = 0; bytes.size() < 100'000; ++i) {
        bytes +=
            "Option" + std::to_string(i) + "=\x01\x02\x03\xFF value " + std::to_string(i) + "\r\n";
    }
    bytes += std::string(17'000, '\0') + "=1\r\n";
    CheckOutcome outcome;
    outcome.settingsName = "other.ini";
    outcome.settingsRead = true;
    outcome.settings = examineSettings(bytes);
    // The limits below are about a file recognised as foreign, so the test stops if that
    // recognition fails.
    ASSERT_TRUE(outcome.settings.foreign);
    const std::string page = reportPage(outcome, {previewWind(bytes), {}});
    // The input is about 117,000 bytes. Marked one by one as FF is in the hostile file above, at
    // 30 characters a byte, the zeros alone would take 510,000 characters, so this limit can hold
    // only if long content is cut.
    EXPECT_LT(page.size(), 200'000u);
    EXPECT_NE(page.find("more lines like these]"), std::string::npos);
    EXPECT_NE(page.find("more bytes]</span>"), std::string::npos);
    EXPECT_NE(page.find("does not look like a Tolvane.ini"), std::string::npos);
    // The layout is not measured; the test looks for the style rule that lets a long unbroken word
    // wrap.
    EXPECT_NE(page.find("overflow-wrap: anywhere"), std::string::npos);
}

namespace {

// Runs the real examination, so the repairs on the page come from the bytes and not from findings
// made by hand. Without gameFolder the installation stays empty, which the page takes as a check
// of a single file and which changes the instructions it gives.
CheckOutcome outcomeOf(const std::string& bytes, bool gameFolder, const char* name) {
    CheckOutcome outcome;
    outcome.settingsName = name;
    if (gameFolder) {
        outcome.installation = installationWith(true, true, true);
    }
    outcome.settingsRead = true;
    outcome.settings = examineSettings(bytes);
    return outcome;
}

// The page's section on the repair, or nothing.
std::string repairOnPage(const CheckOutcome& outcome) {
    const std::string page = reportPage(outcome, {std::nullopt, "not needed here"});
    const std::size_t start = page.find("<section id=\"repair\">");
    if (start == std::string::npos) {
        return {};
    }
    // These checks record a failure and carry on, which a helper that returns a string needs: the
    // ASSERT forms return without a value and compile only in void functions.
    EXPECT_LT(page.find("<section id=\"findings\""), start);
    EXPECT_LT(start, page.find("<section id=\"settings\""));
    // Cuts at the first closing tag, which is left out of the result. This relies on the repair
    // section holding no section inside it.
    return page.substr(start, page.find("</section>", start) - start);
}

// The search moves on by one character, so overlapping matches count: "aa" occurs twice in "aaa".
// For the tags searched here this makes no difference, as they cannot overlap.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace

// Each changed line is shown as it is now, marked, with what takes its place right under it and
// what that fixes; the lines around it as they are, the rest cut; then what is left and why.
TEST(ReportPageTest, RepairShowsEachChangedLineAboveItsReplacement) {
    const std::string bytes = "[Settings]\r\n"
                              "; kept as it is\r\n"
                              "; kept too\r\n"
                              "; and this\r\n"
                              "; far from any change\r\n"
                              "Enabled = yes\r\n"
                              "HintDuration=8 ; <b>seconds</b>\r\n"
                              "EnableHintWind=1\r\n"
                              "AutomaticTriggersInterval=60.5\r\n";
    const std::string section = repairOnPage(outcomeOf(bytes, true, "Tolvane.ini"));
    ASSERT_FALSE(section.empty());
    // Builds one row in the page's markup. The caller passes the line already escaped, and an
    // empty number for a new line, since it has no place in the present file.
    const auto rows = [](const char* kind, const char* number, const char* mark,
                         const std::string& line) {
        return std::string("<div class=\"row ") + kind + "\"><span class=\"num\">" + number +
               "</span><span class=\"mark\">" + mark + "</span><code>" + line + "</code></div>\n";
    };
    const std::string expectedView =
        "<div class=\"changes\">\n<div class=\"gap\">3 lines as they are</div>\n" +
        rows("same", "4", "", "; and this") + rows("same", "5", "", "; far from any change") +
        rows("old", "6", "&minus;", "Enabled = yes") + rows("new", "", "+", "Enabled=1") +
        "<div class=\"fixes\">the blanks around &quot;=&quot; removed; &quot;yes&quot; written "
        "as 1</div>\n" +
        rows("old", "7", "&minus;", "HintDuration=8 ; &lt;b&gt;seconds&lt;/b&gt;") +
        rows("new", "", "+", "; &lt;b&gt;seconds&lt;/b&gt;") +
        rows("new", "", "+", "HintDuration=8") +
        "<div class=\"fixes\">the comment moved to a line of its own above</div>\n" +
        rows("old names", "8", "&minus;", "EnableHintWind=1") +
        rows("new names", "", "+", "EnalbeHintWind=1") +
        "<div class=\"fixes\"><span class=\"only\">only if you take the suggested name:</span> "
        "the name &quot;EnalbeHintWind&quot;, as the checker suggests</div>\n" +
        rows("same", "9", "", "AutomaticTriggersInterval=60.5") + "</div>\n";
    EXPECT_NE(section.find(expectedView), std::string::npos) << section;
    EXPECT_NE(section.find("2 problems can be repaired: lines 6 and 7. 1 more problem can be "
                           "repaired by taking the name the checker suggests."),
              std::string::npos)
        << section;
    EXPECT_NE(section.find("<li><span class=\"where\">line 9</span><code "
                           "class=\"line\">AutomaticTriggersInterval=60.5</code><br>settings "
                           "take whole numbers"),
              std::string::npos)
        << section;
    EXPECT_EQ(section.find("<b>seconds"), std::string::npos);
}

// The way to have it done: a double-click again for the game folder, the file dropped on the
// program for a file of its own, or the command line; and where the original goes.
TEST(ReportPageTest, RepairSaysHowToHaveItDoneAndWhereTheOriginalGoes) {
    const std::string bytes = "Enabled = yes\r\n";
    // The unusual capitals show that the page repeats the name as it was found, in the question as
    // well as in the name of the backup, instead of writing the standard Tolvane.ini.
    const std::string folder = repairOnPage(outcomeOf(bytes, true, "tolvane.INI"));
    EXPECT_NE(folder.find("double-click <code>tolvane-check.exe</code> again and answer "
                          "<kbd>y</kbd> when it asks whether to repair <code>tolvane.INI</code>"),
              std::string::npos)
        << folder;
    EXPECT_NE(folder.find("in the game folder: <code>tolvane-check --fix</code>"),
              std::string::npos);
    EXPECT_NE(folder.find("kept beside it as <code>tolvane.INI.bak</code>"), std::string::npos);
    EXPECT_EQ(folder.find("A second question"), std::string::npos)
        << "no second question without a name to suggest";

    // The full path and the bare name have different uses. The command line needs the path, quoted
    // because of the blank in it, while the drop instruction and the backup name the file alone.
    // The added misspelt name is what brings in the second question.
    const std::string file =
        repairOnPage(outcomeOf(bytes + "EnableHintWind=0\r\n", false, "C:\\My Mods\\Tolvane.ini"));
    EXPECT_NE(file.find("drop <code>Tolvane.ini</code> on <code>tolvane-check.exe</code>"),
              std::string::npos)
        << file;
    EXPECT_NE(file.find("<code>tolvane-check --fix &quot;C:\\My Mods\\Tolvane.ini&quot;</code>"),
              std::string::npos)
        << file;
    EXPECT_NE(file.find("A second question asks about the names the checker suggests"),
              std::string::npos);
    EXPECT_NE(file.find("kept beside it as <code>Tolvane.ini.bak</code>"), std::string::npos);
}

TEST(ReportPageTest, RepairSectionOnlyWhenSomethingIsRepaired) {
    // Four ways to have nothing to repair: a clean file, a value that is no whole number, a file
    // of some other program, and a name set twice. The last three may well have findings, but no
    // section on repair.
    for (const char* bytes : {"Enabled=1\r\n", "HintDuration=5.5\r\n", "[Audio]\r\nvolume = 80\r\n",
                              "Enabled=1\r\nEnabled=0\r\n"}) {
        EXPECT_EQ(repairOnPage(outcomeOf(bytes, true, "Tolvane.ini")), "") << bytes;
    }
    CheckOutcome none = outcomeOf("", true, "Tolvane.ini");
    // Overrides what outcomeOf set, to stand for a folder whose settings file was not read.
    none.settingsRead = false;
    EXPECT_EQ(repairOnPage(none), "");
    // A file whose only repair is its encoding: no lines to show, the whole file named.
    std::string utf16 = "\xFF\xFE";
    for (const char byte : std::string("Enabled=1\r\n")) {
        utf16 += {byte, '\0'};
    }
    const std::string encoding = repairOnPage(outcomeOf(utf16, true, "Tolvane.ini"));
    // The encoding counts as one problem of the whole file, so no line numbers are given and the
    // view of changed lines is left out.
    EXPECT_NE(encoding.find("1 problem can be repaired: the encoding."), std::string::npos);
    EXPECT_NE(encoding.find("<li><span class=\"where\">the whole file</span> saved as UTF-8"),
              std::string::npos)
        << encoding;
    EXPECT_EQ(encoding.find("class=\"changes\""), std::string::npos);
}

// A long file with a mistake on every line: the page shows the first changes and counts the
// rest, so it stays small.
TEST(ReportPageTest, RepairOfALongFileShowsTheFirstChangesAndCountsTheRest) {
    // Each line starts with "#", which the repair has to change, so the file has 5,000 changed
    // lines.
    std::string bytes;
    for (int i = 0; i < 5000; ++i) {
        bytes += "# comment " + std::to_string(i) + "\r\n";
    }
    const std::string section = repairOnPage(outcomeOf(bytes, true, "Tolvane.ini"));
    // The page text below gives 4,980 as the rest of 5,000, which ties this test to a limit of 20.
    // Whoever changes shownChanges must change that number too.
    EXPECT_EQ(occurrences(section, "<div class=\"row old\">"), shownChanges);
    EXPECT_NE(section.find("and 4,980 more changed lines below, which <code>tolvane-check --fix "
                           "--dry-run</code> shows"),
              std::string::npos);
    EXPECT_LT(section.size(), 20'000u);
}
