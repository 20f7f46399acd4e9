// The repair of a settings file, on files as players write them: what it repairs and into what,
// what it leaves and why, every other byte kept, the plugin's reading of the result as meant, and
// a second repair changing nothing.
#include "Repair.h"
#include "LineReadings.h"
#include "LineSpans.h"
#include "RepairCheck.h"
#include "RepairLine.h"
#include "RepairReport.h"
#include "SettingsCheck.h"
#include "SettingsDefaults.h"
#include "SettingsFileReading.h"
#include "TextLines.h"
#include "Utf16Bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace tolvane;
using namespace tolvane::check;

namespace {

// Examines the bytes afresh and applies the resulting plan, giving the whole file back. Without
// `withNames`, lines that need a suggested name stay as they are; a file with nothing to repair
// comes back byte for byte.
std::string repaired(const std::string& bytes, bool withNames = false) {
    return repairedBytes(examineSettings(bytes).repair, withNames);
}

// What the repair left on the file's lines, by reason.
std::vector<Unrepairable> reasons(const std::string& bytes) {
    // The plan's order and repeats are kept, so a test that compares the whole vector also proves
    // that no further reason was given.
    std::vector<Unrepairable> whys;
    for (const Unrepaired& left : examineSettings(bytes).repair.unrepaired) {
        whys.push_back(left.why);
    }
    return whys;
}

// Every finding of the repaired file that --fix (or, `withNames`, --fix --names) still offers
// to repair.
std::vector<std::string> repairableFindings(const std::string& bytes, bool withNames) {
    std::vector<std::string> left;
    // Findings marked NotRepaired or None are passed over in both modes, since no repair is on
    // offer for them. The line number and text are kept so that a failed comparison shows which
    // finding is left.
    for (const Finding& finding : examineSettings(bytes).findings) {
        if (finding.repair.kind == FindingRepair::Kind::Safe ||
            (withNames && finding.repair.kind == FindingRepair::Kind::WithNames)) {
            left.push_back(std::to_string(finding.line) + ": " + finding.text);
        }
    }
    return left;
}

} // namespace

TEST(RepairTest, MakesEachMistakeAPlayerMakesWhatTheyMeant) {
    struct Case {
        std::string line;
        std::string repaired;
    };
    // One line can need several repairs at once: "Enabled = yes ; always" loses its blanks, has
    // yes written as 1 and has its comment moved above it. A moved comment goes before the
    // setting, and "#" or "//" becomes ";".
    const Case cases[] = {
        {"# Tolvane settings", "; Tolvane settings"},
        {"#Enabled=0", ";Enabled=0"},
        {"  # indented", "; indented"},
        {"  ; indented comment", "; indented comment"},
        {"\t[Settings]", "[Settings]"},
        {" \t ", ""},
        {"Enabled=yes", "Enabled=1"},
        {"AllowInMissions=TRUE", "AllowInMissions=1"},
        {"DisableWhenRadarIsVisible=Off", "DisableWhenRadarIsVisible=0"},
        {"EnalbeHintWind=no", "EnalbeHintWind=0"},
        {"UsePaths=on", "UsePaths=1"},
        {"HintDuration = 8", "HintDuration=8"},
        {"HintDuration\t=8", "HintDuration=8"},
        {"HintDuration=8 \t", "HintDuration=8"},
        {"  HintDuration=8", "HintDuration=8"},
        {"HintWindSpeed=80 # strong", "; strong\nHintWindSpeed=80"},
        {"HintWindSpeed=80;strong", ";strong\nHintWindSpeed=80"},
        {"HintWindSpeed=80 // strong", "; strong\nHintWindSpeed=80"},
        {"Enabled = yes ; always", "; always\nEnabled=1"},
        {"enabled=0", "Enabled=0"},
        {"HINTDURATION=9", "HintDuration=9"},
        {"Hint Wind Speed=80", "HintWindSpeed=80"},
        {"automatic triggers interval = 60", "AutomaticTriggersInterval=60"},
        {"enalbehintwind=1", "EnalbeHintWind=1"},
        {"HintDuration=\"7\"", "HintDuration=7"},
        {"HintDuration='7'", "HintDuration=7"},
        {"NormalWindSpeed=007", "NormalWindSpeed=007"}, // the plugin takes it as 7 already
    };
    for (const Case& c : cases) {
        std::string expected = c.repaired;
        // The table writes the break between a moved comment and its setting as "\n", but the
        // repair is expected to write "\r\n". That holds for the second run as well, where the
        // file has no line end to copy. No row has more than one break, so replacing the first is
        // enough.
        if (const std::size_t end = expected.find('\n'); end != std::string::npos) {
            expected.replace(end, 1, "\r\n");
        }
        EXPECT_EQ(repaired(c.line + "\r\n"), expected + "\r\n") << c.line;
        EXPECT_EQ(repaired(c.line), expected) << c.line << " (the last line, without an end)";
    }
}

TEST(RepairTest, TakesTheNameTheCheckerSuggestsOnlyWithNames) {
    struct Case {
        std::string line;
        std::string withNames;
    };
    // The blanks and the comment in these rows could be repaired without the name, but a line is
    // changed as a whole or not at all. "NormalWindSped=12 ; calm" therefore stays untouched until
    // names are allowed.
    const Case cases[] = {
        {"EnableHintWind=0", "EnalbeHintWind=0"},
        {"EnableHintWind = false", "EnalbeHintWind=0"},
        {"HintDuraton=6", "HintDuration=6"},
        {"NormalWindSped=12 ; calm", "; calm\nNormalWindSpeed=12"},
    };
    for (const Case& c : cases) {
        const std::string file = "Enabled=1\n" + c.line + "\n";
        EXPECT_EQ(repaired(file), file) << c.line;
        std::string expected = c.withNames;
        if (const std::size_t end = expected.find('\n'); end != std::string::npos) {
            expected.replace(end, 1, "\n");
        }
        EXPECT_EQ(repaired(file, true), "Enabled=1\n" + expected + "\n") << c.line;
        const SettingsReport report = examineSettings(file);
        // The new name, the value and the moved comment make one change, and its flag holds for
        // all of them.
        ASSERT_EQ(report.repair.changes.size(), 1U) << c.line;
        EXPECT_TRUE(report.repair.changes[0].needsNames) << c.line;
    }
}

TEST(RepairTest, LeavesWhatOnlyThePlayerCanDecideAndSaysWhy) {
    struct Case {
        std::string line;
        Unrepairable why;
    };
    // A value the repair cannot settle keeps the rest of its line too: "HintDuration = 5,5 ;
    // seconds" keeps its blanks and comment. The word off is no number for HintDuration, though
    // Enabled would take it as 0. Quotes are looked through before the value is judged, and
    // 2147483648 is one more than a signed 32-bit number holds.
    const Case cases[] = {
        {"HintDuration=5.5", Unrepairable::Decimal},
        {"HintDuration = 5,5 ; seconds", Unrepairable::Decimal},
        {"NormalWindSpeed=-1", Unrepairable::Signed},
        {"NormalWindSpeed=+1", Unrepairable::Signed},
        {"HintDuration=2147483648", Unrepairable::TooLarge},
        {"HintDuration=\"2147483648\"", Unrepairable::TooLarge},
        {"HintDuration=off", Unrepairable::NotANumber},
        {"HintDuration=five", Unrepairable::NotANumber},
        {"HintDuration=\"yes\"", Unrepairable::NotANumber},
        {"Enabled=", Unrepairable::NoValue},
        {"Enabled = ; off", Unrepairable::NoValue},
        {"HintDuration==5", Unrepairable::SeveralEquals},
        {"HintDuration", Unrepairable::NotNameValue},
        {"Speed = 5", Unrepairable::UnknownName},
        {"=5", Unrepairable::UnknownName},
    };
    for (const Case& c : cases) {
        // In the two Enabled rows the name now stands twice in the file, yet the missing value is
        // the single reason expected, not the repeat.
        const std::string file = "Enabled=1\r\n" + c.line + "\r\n";
        // Names are allowed here, so even the wider repair must leave the file alone.
        EXPECT_EQ(repaired(file, true), file) << c.line;
        EXPECT_EQ(reasons(file), std::vector<Unrepairable>{c.why}) << c.line;
    }
}

TEST(RepairTest, LeavesEveryLineOfASettingGivenTwiceForThePlayerToChoose) {
    const std::string file = "HintDuration=9\n"
                             "hint duration = 3\n"
                             "enabled=yes\n";
    EXPECT_EQ(repaired(file, true), "HintDuration=9\nhint duration = 3\nEnabled=1\n");
    const SettingsReport report = examineSettings(file);
    // The repeat is reported once for both lines, at the later one, and its text names the setting
    // as the plugin spells it.
    ASSERT_EQ(report.repair.unrepaired.size(), 1U);
    EXPECT_EQ(report.repair.unrepaired[0].line, 2U);
    EXPECT_EQ(report.repair.unrepaired[0].text,
              "\"HintDuration\" is set on lines 1 and 2 and only the last counts: keep the one "
              "you mean");

    // A suggested name counts as the setting it suggests.
    const std::string suggested = "EnalbeHintWind=1\nEnableHintWind=0\n";
    // Taking the suggested name would put EnalbeHintWind=0 after EnalbeHintWind=1 and switch the
    // setting off, so the line stays even with names allowed.
    EXPECT_EQ(repaired(suggested, true), suggested);
    // The same name twice as the plugin reads it: the earlier line's finding says why.
    const SettingsReport twice = examineSettings("HintDuration=9\nHintDuration=3\n");
    ASSERT_FALSE(twice.findings.empty());
    EXPECT_EQ(twice.findings[0].repair.kind, FindingRepair::Kind::NotRepaired);
    EXPECT_EQ(twice.findings[0].repair.text, twice.repair.unrepaired.at(0).text);
}

// Each line of a setting given many times says why it is left: the reason names the lines in
// short, so that a file of many such lines costs memory and time in proportion to its size, and
// a reader learns which lines they are.
TEST(RepairTest, ASettingGivenOnManyLinesIsToldInShort) {
    std::string file = "hint duration = 3\n";
    for (int i = 0; i < 4000; ++i) {
        file += "HintDuration=5\n";
    }
    file += "; a comment\nHintDuration=7\nHintDuration=8\nEnabled=1\nHintDuration=9\n";
    const SettingsReport report = examineSettings(file);
    ASSERT_FALSE(report.repair.unrepaired.empty());
    EXPECT_EQ(report.repair.unrepaired[0].text,
              "\"HintDuration\" is set on lines 1 to 4001, 4003, 4004 and 4006 and only the last "
              "counts: keep the one you mean");

    std::string scattered;
    for (int i = 0; i < 50; ++i) {
        scattered += "HintDuration=5\n; between\n";
    }
    scattered += "hint duration = 3\n";
    const SettingsReport many = examineSettings(scattered);
    ASSERT_FALSE(many.repair.unrepaired.empty());
    EXPECT_EQ(many.repair.unrepaired[0].text,
              "\"HintDuration\" is set on lines 1, 3, 5, 7, 9, 11 and 45 more and only the last "
              "counts: keep the one you mean");
}

TEST(RepairTest, KeepsEveryByteOfTheLinesItDoesNotRepair) {
    // Line ends of both kinds, a comment in a code page, blank lines, another program's name,
    // a line it cannot repair and no line end at the last line.
    const std::string file = "; Windst\xE4rke, caf\xE9\r\n"
                             "[Settings]\n"
                             "\r\n"
                             "Enabled=yes\n"
                             "OtherTool=5\r\n"
                             "HintDuration=5.5\r\n"
                             "\n"
                             "HintWindSpeed = 80 ; strong\r\n"
                             "NormalWindSpeed=12";
    // The split HintWindSpeed line gives two lines that both end in "\r\n" as the old one did,
    // while the lines ending in "\n" keep theirs. The bytes \xE4 and \xE9 must come through
    // without being recoded, as the file is not UTF-16.
    EXPECT_EQ(repaired(file), "; Windst\xE4rke, caf\xE9\r\n"
                              "[Settings]\n"
                              "\r\n"
                              "Enabled=1\n"
                              "OtherTool=5\r\n"
                              "HintDuration=5.5\r\n"
                              "\n"
                              "; strong\r\n"
                              "HintWindSpeed=80\r\n"
                              "NormalWindSpeed=12");
    // A comment moved from the last line takes the file's line end.
    EXPECT_EQ(repaired("Enabled=1\nHintDuration=8 # s"), "Enabled=1\n; s\nHintDuration=8");
    // With no line end anywhere in the file to copy, the new break is "\r\n".
    EXPECT_EQ(repaired("HintDuration=8 # s"), "; s\r\nHintDuration=8");
    // Text after Ctrl-Z is left as it is, and said so.
    const std::string stopped = "enabled=1\r\n\x1A"
                                "HintDuration = 4\r\n";
    EXPECT_EQ(repaired(stopped), "Enabled=1\r\n\x1A"
                                 "HintDuration = 4\r\n");
    EXPECT_EQ(reasons(stopped), std::vector<Unrepairable>{Unrepairable::TextAfterEnd});
}

// The text after a byte 0x1A is told on the line an editor shows it on, with that line's text
// from its start: the numbers are the repaired file's, after lone carriage returns became line
// ends, and the text is what the player finds there.
TEST(RepairTest, TextAfterCtrlZIsToldOnItsLineWithItsText) {
    struct Case {
        std::string file;
        std::size_t line;
        std::string told; // what the dry run says of that line
    };
    const std::string why = ": the plugin reads nothing after byte 0x1A (Ctrl-Z): delete it if "
                            "the text after it should count";
    const Case cases[] = {
        {"Enabled=1\r\nHintDuration = 5\r\n\x1A"
         "NormalWindSpeed = 9\r\nHintWindSpeed=60\r\n",
         3, "\"\\x1ANormalWindSpeed = 9\"" + why},
        {"Enabled=1\nHintDuration=5\x1A junk\nmore\n", 2, "\"HintDuration=5\\x1A junk\"" + why},
        {"Enabled=1\rHintDuration = 5\r\x1A"
         "tail\r",
         3, "\"\\x1Atail\\r\"" + why},
        {"\x1A"
         "HintDuration=5",
         1, "\"\\x1AHintDuration=5\"" + why},
    };
    for (const Case& c : cases) {
        const SettingsReport report = examineSettings(c.file);
        const auto left = std::ranges::find(report.repair.unrepaired, Unrepairable::TextAfterEnd,
                                            &Unrepaired::why);
        ASSERT_NE(left, report.repair.unrepaired.end()) << c.file;
        EXPECT_EQ(left->line, c.line) << c.file;
        std::ostringstream out;
        writeRepairs(report.repair, false, "", Reader::CommandLine, out);
        const std::string expected = "  line " + std::to_string(c.line) + ": " + c.told + "\n";
        EXPECT_NE(out.str().find(expected), std::string::npos) << out.str();
    }
}

// Where carriage returns alone end lines, the check numbers a line as an editor shows it and as
// the repair numbers it: a finding, a setting's source and a line the repair leaves carry one
// number, before and after the repair.
TEST(RepairTest, TheCheckAndTheRepairNumberALineAlike) {
    struct Case {
        std::string file;
        std::size_t unrepairedLine;        // the line the repair leaves, as both number it
        std::size_t hintDurationLine;      // where HintDuration gets its value; 0: by default
        std::size_t hintDurationLineAfter; // the same in the repaired file
    };
    const Case cases[] = {
        // Every line ends with a carriage return alone but one.
        {"Enabled=0\rHintDuration=9\nNormalWindSpeed=fast\rHintWindSpeed=80\r", 3, 0, 2},
        // Windows line ends, with a carriage return alone inside one line.
        {"AllowInMissions = 1\rHintDuration=9\r\nHintDuration=7\r\nNormalWindSpeed=fast\r\n", 4, 3,
         3},
        // A comment's carriage return is kept by the repair, and so is the plugin's numbering.
        {"; old\rnotes\r\nHintDuration=7\r\nNormalWindSpeed=fast\r\n", 3, 2, 2},
    };
    for (const Case& c : cases) {
        const SettingsReport report = examineSettings(c.file);
        const auto left =
            std::ranges::find(report.repair.unrepaired, Unrepairable::NotANumber, &Unrepaired::why);
        ASSERT_NE(left, report.repair.unrepaired.end()) << c.file;
        EXPECT_EQ(left->line, c.unrepairedLine) << c.file;
        const auto finding = std::ranges::find(report.findings, left->reportLine, &Finding::line);
        ASSERT_NE(finding, report.findings.end()) << c.file;
        EXPECT_EQ(finding->shownLine, c.unrepairedLine) << c.file;

        const std::string fixed = repaired(c.file);
        const SettingsReport after = examineSettings(fixed);
        const auto source = [](const SettingsReport& of) {
            return std::ranges::find(of.settings, "HintDuration", &SettingValue::name)->line;
        };
        EXPECT_EQ(source(report), c.hintDurationLine) << c.file;
        EXPECT_EQ(source(after), c.hintDurationLineAfter) << fixed;
        const auto leftAfter =
            std::ranges::find(after.findings, Finding::Kind::Rejected, &Finding::kind);
        ASSERT_NE(leftAfter, after.findings.end()) << fixed;
        EXPECT_EQ(leftAfter->shownLine, c.unrepairedLine) << fixed;
    }
}

TEST(RepairTest, SavesNotepadsEncodingsAsTheTextThePluginReads) {
    const std::string text = "; Tolvane\r\nEnabled=yes\r\nHintDuration=8\r\n";
    const std::string meant = "; Tolvane\r\nEnabled=1\r\nHintDuration=8\r\n";
    // Both byte orders are tried with and without a mark, so the encoding must also be recognised
    // from the text alone. All four forms must give the same bytes, without a mark.
    for (const bool little : {true, false}) {
        for (const bool mark : {true, false}) {
            EXPECT_EQ(repaired(utf16(text, little, mark)), meant) << little << mark;
        }
    }
    EXPECT_EQ(repaired("\xEF\xBB\xBF" + text), meant);
    // The literal is in two pieces because E is a hexadecimal digit and would otherwise be read as
    // part of the \xBF escape.
    EXPECT_EQ(repaired("\xEF\xBB\xBF"
                       "Enabled=0\r\n"),
              "Enabled=0\r\n");
    EXPECT_EQ(repaired("\xEF\xBB\xBF#comment\r\n"), ";comment\r\n");
    // A second mark is removed with the first; left in place, it would stand at the start of the
    // repaired file.
    EXPECT_EQ(repaired("\xEF\xBB\xBF\xEF\xBB\xBF; x\r\nEnabled=0\r\n"), "; x\r\nEnabled=0\r\n");
    // Once repaired, a file must not look like UTF-16: the mark after the UTF-8 one, or text
    // whose every other byte is NUL.
    std::string nuls = "; ";
    // The length is given because a string built from the literal alone would end at the NUL.
    // Forty such pairs turn into text in which every other byte is NUL once the UTF-16 around them
    // is gone.
    for (int i = 0; i < 40; ++i) {
        nuls += std::string("a\0", 2);
    }
    for (const std::string& file : {std::string("\xEF\xBB\xBF\xFF\xFE; x\r\nEnabled=1\r\n"),
                                    utf16(nuls + "\r\nEnabled=1\r\n", true, true)}) {
        // The refusal covers the whole file: not even its mark or encoding is changed, and one
        // reason stands for all of it.
        EXPECT_EQ(repaired(file), file);
        EXPECT_EQ(reasons(file), std::vector<Unrepairable>{Unrepairable::NotPlainText});
    }
    // Text beyond ASCII in a UTF-16 file's comments is kept, as UTF-8.
    const std::string accents =
        std::string("\xFF\xFE;\0 \0\xE9\0\r\0\n\0", 12) + utf16("Enabled=1\r\n", true, false);
    // The twelve bytes are the mark and five two-byte units: semicolon, blank, \xE9, carriage
    // return and line feed. The second part is made without a mark, as one there would land in the
    // middle of the file. \xE9 becomes the two bytes \xC3\xA9.
    EXPECT_EQ(repaired(accents), "; \xC3\xA9\r\nEnabled=1\r\n");
    // Lines that end with a carriage return alone, as on old Macs.
    EXPECT_EQ(repaired("Enabled=0\rHintDuration = 9\r; done\r"),
              "Enabled=0\r\nHintDuration=9\r\n; done\r\n");
    // A line of a file with line feeds that holds a carriage return the plugin rejects it for.
    EXPECT_EQ(repaired("Enabled=1\nHintDuration=9\rHintWindSpeed=80\n; a\rb\n"),
              "Enabled=1\nHintDuration=9\r\nHintWindSpeed=80\n; a\rb\n");
}

TEST(RepairTest, RepairsNothingInAnotherProgramsFile) {
    // "width = 1920" and "vsync=yes" have the blanks and the switch word that are repaired in the
    // plugin's own settings, and the second file has an encoding that would be changed. Neither
    // may be touched here.
    for (const std::string& file : {std::string("[Display]\r\nwidth = 1920\r\nvsync=yes\r\n"),
                                    utf16("[Audio]\r\nvolume=80\r\n", true, true)}) {
        const SettingsReport report = examineSettings(file);
        // The checks below mean something only if the file was taken for another program's, so the
        // test stops here otherwise.
        ASSERT_TRUE(report.foreign);
        EXPECT_FALSE(repairsAnything(report.repair, true));
        EXPECT_EQ(repaired(file, true), file);
        // One reason is given for the file, not one for each of its lines.
        EXPECT_EQ(reasons(file), std::vector<Unrepairable>{Unrepairable::ForeignFile});
    }
}

TEST(RepairTest, ARepairedFileIsCleanOfEveryRepairableFindingAndRepairsToItself) {
    // Some of these files keep lines that are not repaired: 5.5 in the third, and AllowInMissions
    // given twice in the last. A repaired file may still have findings, but none that the same
    // mode offers to repair.
    const std::vector<std::string> files = {
        "# Tolvane\nEnabled = yes # on\nHintDuration=\"8\"\nhint wind speed=80\n",
        "\xEF\xBB\xBF[Settings]\r\nEnableHintWind = off\r\nNormalWindSpeed=12 \r\n",
        utf16("Enabled=on\r\nEnableHintWind=0\r\nHintDuration = 5.5\r\n", true, true),
        "Enabled=0\rHintDuration = 9\rEnableHintWind=1\r",
        "  ; indented\n\t\nAllowInMissions=TRUE;yes\nAllowInMissions=1\n",
    };
    for (const std::string& file : files) {
        for (const bool withNames : {false, true}) {
            const std::string once = repaired(file, withNames);
            EXPECT_EQ(repairableFindings(once, withNames), std::vector<std::string>{}) << file;
            // The output has to be a fixed point: a comment moved above its setting, for example,
            // must not be moved or rewritten by a second run.
            EXPECT_EQ(repaired(once, withNames), once) << file;
            EXPECT_FALSE(repairsAnything(examineSettings(once).repair, withNames)) << once;
        }
    }
}

TEST(RepairTest, EachFindingSaysWhatTheRepairDoesAboutIt) {
    const std::string file = "Enabled=yes\n"          // 1: repaired
                             "EnableHintWind=0\n"     // 2: with --names
                             "HintDuration=5.5\n"     // 3: not repaired
                             "UsePaths=1\n"           // 4: stored only: nothing to repair
                             "HintWindSpeed=70 ; x\n" // 5: repaired into two lines
                             "NormalWindSpeed=70\n";  // the settings: nothing to repair
    const SettingsReport report = examineSettings(file);
    std::vector<std::pair<std::size_t, FindingRepair::Kind>> told;
    for (const Finding& finding : report.findings) {
        told.emplace_back(finding.line, finding.repair.kind);
    }
    using Kind = FindingRepair::Kind;
    const std::vector<std::pair<std::size_t, Kind>> expected = {
        {1, Kind::Safe}, {2, Kind::WithNames}, {3, Kind::NotRepaired},
        {4, Kind::None}, {5, Kind::Safe},      {0, Kind::None},
    };
    EXPECT_EQ(told, expected);
    EXPECT_EQ(report.findings[0].repair.lines, std::vector<std::string>{"Enabled=1"});
    EXPECT_EQ(report.findings[0].repair.text, "\"yes\" written as 1");
    EXPECT_EQ(report.findings[1].repair.lines, std::vector<std::string>{"EnalbeHintWind=0"});
    EXPECT_EQ(report.findings[4].repair.lines,
              (std::vector<std::string>{"; x", "HintWindSpeed=70"}));

    // Every line of this file is fine, so the encoding alone must produce a finding, and one that
    // is repaired without names.
    const SettingsReport utf16Report = examineSettings(utf16("Enabled=1\r\n", true, true));
    EXPECT_EQ(utf16Report.findings.at(0).repair.kind, Kind::Safe);
}

TEST(RepairTest, APlanListsEachChangeWithItsOldAndNewLinesAndWhatItFixes) {
    const SettingsReport report = examineSettings("[Settings]\r\nHint Duration = yes\r\n"
                                                  "Enabled = off # quiet\r\n");
    ASSERT_EQ(report.repair.changes.size(), 1U);
    const LineChange& change = report.repair.changes[0];
    EXPECT_EQ(change.line, 3U);
    EXPECT_EQ(change.reportLine, 3U);
    EXPECT_EQ(change.oldLine, "Enabled = off # quiet");
    EXPECT_EQ(change.newLines, (std::vector<std::string>{"; quiet", "Enabled=0"}));
    // The order of the texts is checked too: blanks first, then the value, then the comment. That
    // is not the order of the new lines, where the comment comes first.
    EXPECT_EQ(change.fixes,
              (std::vector<std::string>{"the blanks around \"=\" removed", "\"off\" written as 0",
                                        "the comment moved to a line of its own "
                                        "above"}));
    EXPECT_FALSE(change.needsNames);
    // The wording follows the place of the blanks: those beside "=" and those after the value have
    // texts of their own.
    EXPECT_EQ(examineSettings("HintDuration = 8\r\n").repair.changes.at(0).fixes,
              std::vector<std::string>{"the blanks around \"=\" removed"});
    EXPECT_EQ(examineSettings("HintDuration=8 \r\n").repair.changes.at(0).fixes,
              std::vector<std::string>{"the blanks after the value removed"});
    ASSERT_EQ(report.repair.unrepaired.size(), 1U);
    EXPECT_EQ(report.repair.unrepaired[0].line, 2U);
    EXPECT_EQ(report.repair.unrepaired[0].why, Unrepairable::NotANumber);
}

TEST(RepairTest, TheCheckByThePluginsReadingRefusesAChangeThatIsNotReadAsMeant) {
    // The plan is built by hand, without examineSettings, so that the confirmation can be given a
    // change that is wrong on purpose.
    RepairPlan plan;
    plan.text = "Enabled=1\nHintDuration=5\n";
    LineChange wrong{2, 2, "HintDuration=5", {"HintDuration =6"}, {}, {"a test"}, false};
    // This is the reading the new line must produce: HintDuration is set to 6. The confirmation
    // compares it with what the plugin's rules make of the new line.
    SettingsLineReading meant;
    meant.effect = SettingsLineReading::Effect::Assigns;
    meant.name = "HintDuration";
    meant.value = 6;
    wrong.meant = {meant};
    plan.changes = {wrong};
    const RepairConfirmation refused = confirmRepair(plan, false);
    EXPECT_FALSE(refused.confirmed);
    EXPECT_EQ(refused.failedLines, std::vector<std::size_t>{2});

    // Removing the blank is the only difference from the refused plan, so the line's text must
    // have caused the refusal.
    plan.changes[0].newLines = {"HintDuration=6"};
    EXPECT_TRUE(confirmRepair(plan, false).confirmed);
    // A line meant otherwise than it says.
    plan.changes[0].meant[0].value = 7;
    // The line now reads well but gives 6 where 7 is meant, so a well-formed line is not enough to
    // be confirmed.
    EXPECT_FALSE(confirmRepair(plan, false).confirmed);
}

TEST(RepairTest, CutsLinesExactlyAsThePluginDoes) {
    // The texts mix the three kinds of line end, a missing end at the last line, empty lines, and
    // Ctrl-Z at the start, inside a line and on a line of its own.
    const std::string texts[] = {
        "",       "\n",       "a",    "a\r",     "a\r\n",           "a\r\r\nb", "\r\n\r\n",
        "a\nb\n", "a\x1A\nb", "\x1A", "a\rb\rc", "x=1\r\n\x1A\r\n", "\n\r",     "\r",
    };
    for (const std::string& text : texts) {
        const LineSpans spans = lineSpans(text);
        std::vector<std::string> lines;
        // A span only marks a place in the text, so lineOf cuts each line out and a copy is stored
        // to compare with the plugin's lines.
        for (const LineSpan& span : spans.lines) {
            lines.emplace_back(lineOf(text, span));
        }
        // The expected lines come from splitTextLines and are not written out here: the test
        // proves that both ways of cutting agree in number, order and content, not what either
        // gives for a text.
        EXPECT_EQ(lines, splitTextLines(text)) << text;
    }
}

TEST(RepairTest, ReadsLineByLineExactlyAsThePluginReadsTheFile) {
    const std::string pieces[] = {"HintDuration",
                                  "=",
                                  "5",
                                  "\r",
                                  "\n",
                                  "\r\n",
                                  " ",
                                  ";",
                                  "#",
                                  "x",
                                  "\x1A",
                                  "99999999999",
                                  std::string(1, '\0')};
    std::mt19937 random(20270104);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    for (int round = 0; round < 400; ++round) {
        std::string bytes;
        for (int i = round % 50; i > 0; --i) {
            bytes += pieces[pick(random)];
        }
        const SettingsFileReading whole = readSettingsFile(bytes, "Tolvane.ini", defaultSettings());
        std::vector<std::string> lines;
        std::vector<SettingsLineReading> readings;
        forEachLineReading(bytes, [&](const LineSpan& span, std::string_view line,
                                      const SettingsLineReading& reading) {
            EXPECT_EQ(line, lineOf(bytes, span));
            lines.emplace_back(line);
            readings.push_back(reading);
        });
        EXPECT_EQ(lines, whole.lines) << bytes;
        EXPECT_EQ(readings, whole.lineReadings) << bytes;
    }
}

TEST(RepairTest, TellsTheSettingOfALineAsItsRepairDoes) {
    const std::string pieces[] = {"HintDuration",
                                  "hint duration",
                                  "EnableHintWind",
                                  "=",
                                  "5",
                                  " ",
                                  "\t",
                                  ";",
                                  "#",
                                  "/",
                                  "[",
                                  "\\",
                                  "x",
                                  "yes"};
    std::mt19937 random(20270105);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    for (int round = 0; round < 2000; ++round) {
        std::string line;
        for (int i = round % 7; i > 0; --i) {
            line += pieces[pick(random)];
        }
        EXPECT_EQ(lineSetting(line), repairLine(line).setting) << line;
    }
}
