// "EnalbeHintWind" is how the plugin spells the setting: every report that names it says so
// once, where the checker first names it, so that a player does not take it for the checker's
// slip.
#include "SpellingNote.h"
#include "CheckOutcome.h"
#include "ReportPage.h"
#include "SettingsCheck.h"
#include "TerminalReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace tolvane;
using namespace tolvane::check;

namespace {

const std::string remark = "(this is how the plugin spells it)";

std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Where the checker itself first names the setting in this text: quoted in a sentence, in a
// table cell of the page or in a row of the terminal's table (a line of the player's file that
// a report quotes is not the checker's naming).
std::size_t firstNaming(std::string_view text) {
    std::size_t first = std::string_view::npos;
    for (const std::string_view naming : {"\"EnalbeHintWind\"", "&quot;EnalbeHintWind&quot;",
                                          "<code>EnalbeHintWind</code>", "\n  EnalbeHintWind "}) {
        first = std::min(first, text.find(naming));
    }
    return first;
}

// The remark is made once, and at the first naming: nothing between the two but the rest of the
// naming (a closing quote, or the row's value and source).
void expectOneRemarkAtTheFirstNaming(std::string_view text) {
    ASSERT_EQ(occurrences(text, remark), 1u) << text;
    const std::size_t naming = firstNaming(text);
    ASSERT_NE(naming, std::string_view::npos) << text;
    const std::size_t at = text.find(remark);
    ASSERT_GT(at, naming) << text;
    EXPECT_EQ(text.substr(naming, at - naming).find('\n', 1), std::string_view::npos) << text;
    EXPECT_LT(at - naming, 60u) << text;
}

std::string terminalReport(const SettingsReport& report) {
    std::ostringstream out;
    writeSettingsReport("Tolvane.ini", report, out);
    return out.str();
}

std::string page(const SettingsReport& report) {
    CheckOutcome outcome;
    outcome.settingsName = "Tolvane.ini";
    outcome.settingsRead = true;
    outcome.settings = report;
    const std::string html = reportPage(outcome, {std::nullopt, "not needed here"});
    return html.substr(html.find("<body>"));
}

std::string utf16(std::string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char byte : text) {
        bytes += {byte, '\0'};
    }
    return bytes;
}

} // namespace

TEST(SpellingNoteTest, EveryReportSaysOnceWhereItFirstNamesTheSettingThatThePluginSpellsSo) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"every built-in value", ""},
        {"off, a warning about the settings as a whole", "EnalbeHintWind=0\n"},
        {"a typo of it", "EnableHintWind=0\n"},
        {"set twice", "EnalbeHintWind=1\nEnalbeHintWind=0\n"},
        {"blanks around it", "EnalbeHintWind =0\n"},
        {"a typo of it in a UTF-16 file", utf16("EnableHintWind=0\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SettingsReport report = examineSettings(c.bytes);
        expectOneRemarkAtTheFirstNaming(terminalReport(report));
        expectOneRemarkAtTheFirstNaming(page(report));
    }
}

TEST(SpellingNoteTest, ThePageRemarksInTheFindingWhenOneNamesTheSettingBeforeTheTable) {
    const std::string html = page(examineSettings("EnableHintWind=0\n"));
    EXPECT_NE(html.find("did you mean &quot;EnalbeHintWind&quot; " + remark + "?"),
              std::string::npos);
    EXPECT_NE(html.find("<code>EnalbeHintWind</code></td>"), std::string::npos);
}

TEST(SpellingNoteTest, TheTableAloneOfAFolderWithoutSettingsSaysItToo) {
    std::ostringstream out;
    writeSettingsTable(builtInSettings().settings, out);
    expectOneRemarkAtTheFirstNaming(out.str());
}

TEST(SpellingNoteTest, NotesRemarkOnlyOnTheFirstNamingOfTheSettingsThePluginMisspells) {
    SpellingNotes notes;
    EXPECT_EQ(notes.marked("\"Enabled\" is 0"), "\"Enabled\" is 0");
    EXPECT_EQ(notes.forName("Enabled"), "");
    EXPECT_EQ(notes.marked("\"EnalbeHintWind\" is 0, \"EnalbeHintWind\" again"),
              "\"EnalbeHintWind\" " + remark + " is 0, \"EnalbeHintWind\" again");
    EXPECT_EQ(notes.forName("EnalbeHintWind"), "");
    EXPECT_EQ(notes.marked("\"EnalbeHintWind\""), "\"EnalbeHintWind\"");
}
