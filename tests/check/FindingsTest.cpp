// What the checker says about a line, on lines as players write them by hand: every problem of
// a line in one finding, hints that fit the mistake, and nothing said that is not so.
#include "SettingsCheck.h"
#include "TerminalReport.h"
#include "TerminalText.h"
#include "TextFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace tolvane;
using namespace tolvane::check;
using namespace tolvane::text;

namespace {

// The text of the one finding about line 1 of the file, or "" when there is none.
std::string findingOnFirstLine(const std::string& bytes) {
    const SettingsReport report = examineSettings(bytes);
    std::string text;
    for (const Finding& finding : report.findings) {
        if (finding.line == 1) {
            // This fails the test but does not stop it, so the caller's comparison still runs,
            // with the later finding's text.
            EXPECT_TRUE(text.empty()) << "a second finding on line 1: " << finding.text;
            text = finding.text;
        }
    }
    return text;
}

} // namespace

TEST(FindingsTest, NamesEveryProblemOfALineInTheWordsThatFitIt) {
    struct Case {
        std::string line;
        std::string finding;
    };
    const std::string onOff = "write 1 for on, 0 for off";
    const std::string noComment =
        "no comment may follow a value; put it on a line of its own that begins with \";\"";
    const std::string hashHint = "\"#\" begins no comment for the plugin; begin comment lines "
                                 "with \";\"";
    // Problems of one line are joined by "; " in a fixed order. In "HintDuration = 5.5 ; seconds"
    // the blanks come first, then the comment after the value, then the decimal point in 5.5.
    // 2147483648 is one more than the largest value. "EnalbeHintWind" draws no remark about its
    // name because that spelling is the one the plugin reads. "HintDuration=off" gets the range
    // instead of the switch hint, since it takes a number. Control characters in a name are shown
    // escaped, as "\t".
    const Case cases[] = {
        {"HintDuration = 5.5 ; seconds",
         "no blanks are allowed around \"=\"; " + noComment +
             "; the value takes whole numbers only, without a decimal point"},
        {"NormalWindSpeed=-1.5",
         "the value takes digits only, without a sign; the value takes whole numbers only, "
         "without a decimal point"},
        {"HintWindSpeed=80 // strong", noComment},
        {"HintDuration=5 ", "no blanks are allowed after the value"},
        {"HintDuration=2147483648",
         "the value is larger than 2147483647, the most a setting can hold"},
        {"AllowInMissions=yes", onOff},
        {"DisableWhenRadarIsVisible=true", onOff},
        {"Enabled=On", onOff},
        {"EnalbeHintWind=FALSE", onOff},
        {"Enabled = no", "no blanks are allowed around \"=\"; " + onOff},
        {"HintDuration=off", "the value takes digits only, from 0 to 2147483647"},
        {"# Tolvane settings", hashHint},
        {"#", hashHint},
        {"  # indented", hashHint},
        {"# a=b=c", hashHint + "; a setting line takes exactly one \"=\""},
        {"\xEF\xBB\xBF# comment", hashHint},
        {"\xEF\xBB\xBF[Settings]",
         "the byte-order mark before it keeps the plugin from seeing a comment or header"},
        {"  ; indented", "a comment or header must begin with \";\" as its very first byte"},
        {"HintDuration", "the line is not of the form name=value"},
        {"HintDuration=", "the value is missing"},
        {"a=b=c", "a setting line takes exactly one \"=\""},
        {"Enabled=1\rHintDuration=5",
         "the line holds a carriage return that no line feed follows; the plugin ends lines at "
         "line feeds only"},
        {"\tHintWindSpeed=80", "the name \"\\tHintWindSpeed\" has blanks around it, so the "
                               "plugin stores it apart from \"HintWindSpeed\", which keeps its "
                               "value"},
        {"Windst\xC3\xA4rke=3", "nothing reads the name \"Windst\xC3\xA4rke\""},
        {"RenameDX=1", "nothing reads the name \"RenameDX\""},
        {"UseTrash=1", "nothing reads the name \"UseTrash\""},
        {"HintDuraiton=8", "nothing reads the name \"HintDuraiton\"; did you mean "
                           "\"HintDuration\"?"},
        {"enabled=1", "nothing reads the name \"enabled\"; did you mean \"Enabled\"? (names are "
                      "case-sensitive)"},
        {"HintDuration=8", ""},
        {"; a comment", ""},
    };
    for (const Case& c : cases) {
        // The whole text is compared, so a superfluous hint fails just as a missing one does, and
        // "" means that no finding may exist.
        EXPECT_EQ(findingOnFirstLine(c.line + "\n"), c.finding) << c.line;
    }
}

// A switch word is a slip for 1 or 0 only where the setting meant is a switch: a speed or a
// time given "yes" has no number it obviously means. The setting meant is the one the name's
// writer meant, however the name is wrapped or spelt.
TEST(FindingsTest, ASwitchWordIsReadAsOneOrZeroOnlyForASwitch) {
    const std::string onOff = "write 1 for on, 0 for off";
    struct Case {
        std::string line;
        bool switchHint;
    };
    // To find the setting meant, a byte-order mark, a leading "#", blanks around or inside the
    // name and the case of letters are all looked past: "Hint Wind Speed" is still HintWindSpeed,
    // a number. A name that resembles no setting gets the hint, as nothing speaks against a
    // switch. The mark is a literal of its own because a hex escape swallows every hex digit after
    // it, and the A of AllowInMissions is one.
    const Case cases[] = {
        {"HintWindSpeed=on", false},
        {" HintWindSpeed=on", false},
        {"HintWindSpeed\t=yes", false},
        {"\xEF\xBB\xBF"
         "NormalWindSpeed=yes",
         false},
        {"\xEF\xBB\xBF NormalWindSpeed =yes", false},
        {"#HintDuration=on", false},
        {"# HintDuration=on", false},
        {"Hint Wind Speed=on", false},
        {"hintwindspeed=on", false},
        {" Automatic Triggers Interval=off", false},
        {" Enabled=on", true},
        {"\xEF\xBB\xBF"
         "AllowInMissions=yes",
         true},
        {"#UsePaths=on", true},
        {"Allow In Missions=yes", true},
        {"Unknown=yes", true},
    };
    for (const Case& c : cases) {
        const std::string finding = findingOnFirstLine(c.line + "\n");
        // Only the presence of the hint is compared, because these lines have other problems too,
        // such as blanks or an unknown name, that stand in the same finding.
        EXPECT_EQ(finding.find(onOff) != std::string::npos, c.switchHint)
            << c.line << ": " << finding;
    }
}

TEST(FindingsTest, AnotherProgramsFileIsToldApartFromAMisspeltTolvaneIni) {
    const SettingsReport foreign =
        examineSettings("[General]\nVersion = 3\nSavepath=saves\nRenameDX=1\nVSync=true\n");
    // The next lines read through this optional, so the test must stop here when it is empty.
    ASSERT_TRUE(foreign.foreign);
    EXPECT_EQ(foreign.foreign->names, 4u);
    // Five lines are written; the line feed after the last one begins an empty sixth. The section
    // header is a line but not a name, which leaves four names.
    EXPECT_EQ(foreign.foreign->lines, 6u);
    const std::vector<std::string> notes = fileNotes(foreign, "mod.ini");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(notes[0].starts_with("mod.ini does not look like a Tolvane.ini: none of its 4 "
                                     "names (in 6 lines) is a Tolvane setting."))
        << notes[0];
    // One sign of Tolvane is enough to keep a file from being called foreign: a near miss such as
    // HintDuraiton, a setting behind "#", or a name behind a byte-order mark. A file without any
    // names gives no ground for the claim either.
    for (const std::string tolvane :
         {"Version=3\nHintDuraiton=8\n", "Version=3\n#Enabled=0\n", "\xEF\xBB\xBFHintDuration=8\n",
          "; nothing but comments\n", ""}) {
        EXPECT_FALSE(examineSettings(tolvane).foreign) << tolvane;
    }
}

TEST(FindingsTest, OutputStaysBoundedOnALongFile) {
    std::string bytes;
    // The loop runs about 2,500 times and so makes some 5,000 lines, each of them with a problem:
    // an unread name with blanks around "=", or a comment begun with "#".
    for (int i = 0; bytes.size() < 100'000; ++i) {
        bytes += "Option" + std::to_string(i) + " = value " + std::to_string(i) + "\r\n";
        bytes += "# comment " + std::to_string(i) + "\r\n";
    }
    // One single line of 17,000 characters tests the other limit, that on the length of a quoted
    // line, which the many short lines never reach.
    bytes += std::string(17'000, 'x') + "=1\r\n";
    const SettingsReport report = examineSettings(bytes);
    std::ostringstream out;
    // Shortening the text must not soften the result: the file still counts as rejected.
    EXPECT_EQ(writeSettingsReport("long.ini", report, out), checkRejected);
    const std::string text = out.str();
    EXPECT_LT(text.size(), 12'000u) << text;
    EXPECT_LT(std::ranges::count(text, '\n'), 80);
    // These three phrases mark the places where something was left out, so the reader is told that
    // the report is not complete.
    EXPECT_NE(text.find("long.ini: and "), std::string::npos);
    EXPECT_NE(text.find("more lines like these]"), std::string::npos);
    EXPECT_NE(text.find("more bytes]"), std::string::npos);
}

// The window of a double-click names no option, heads the log lines and wraps each finding at
// blanks to the paragraphs' width, its continuation indented; the command line keeps one line a
// finding and the options.
TEST(FindingsTest, TheWindowSpeaksOfTheRepairAndWrapsItsFindings) {
    const SettingsReport report = examineSettings(
        "Enabled = yes\nEnableHintWind=1\nHintDuration=8 ; seconds of the hint, as I like it "
        "best when riding\nAutomaticTriggersInterval=60.5\n");
    std::ostringstream window;
    std::ostringstream commandLine;
    // The same report is written for both readers, so every difference below comes from the Reader
    // argument alone.
    writeSettingsReport("Tolvane.ini", report, window, Reader::Window);
    writeSettingsReport("Tolvane.ini", report, commandLine, Reader::CommandLine);
    // Command-line options begin with "--", and someone who double-clicked the program cannot type
    // them.
    EXPECT_EQ(window.str().find("--"), std::string::npos) << window.str();
    EXPECT_NE(window.str().find("What the plugin writes to Tolvane.log\n"), std::string::npos);
    EXPECT_NE(window.str().find("the repair makes it \"Enabled=1\""), std::string::npos);
    EXPECT_NE(window.str().find("when you also accept the suggested names, the repair makes it"),
              std::string::npos)
        << window.str();
    EXPECT_NE(commandLine.str().find("--fix makes it \"Enabled=1\""), std::string::npos);
    EXPECT_NE(commandLine.str().find("--fix --names makes it"), std::string::npos);
    EXPECT_EQ(commandLine.str().find("What the plugin writes"), std::string::npos);
    bool wrapped = false;
    // The width is checked from the first finding on. If there were none, find would give npos and
    // substr would throw, which also fails the test.
    std::istringstream lines(window.str().substr(window.str().find("Tolvane.ini:")));
    for (std::string line; std::getline(lines, line);) {
        // Characters are counted, not bytes, since a letter outside ASCII takes several bytes but
        // one place on screen.
        EXPECT_LE(characterCount(line), paragraphWidth) << line;
        // Lines about the repair are indented as well, so they are excluded. Otherwise they alone
        // could make the test believe that a finding had been wrapped.
        wrapped = wrapped || (line.starts_with("  ") && !line.starts_with("  the repair") &&
                              !line.starts_with("  when"));
    }
    EXPECT_TRUE(wrapped) << window.str();
    std::istringstream longLines(commandLine.str());
    bool oneLong = false;
    for (std::string line; std::getline(longLines, line);) {
        oneLong = oneLong || (line.starts_with("Tolvane.ini:3: ") && line.size() > paragraphWidth);
    }
    EXPECT_TRUE(oneLong) << commandLine.str();
}

TEST(FindingsTest, AnyBytesGiveAReportThatCannotChangeTheTerminal) {
    // The pieces mix ordinary setting text with bytes that could upset a reader or a screen: a
    // UTF-16 mark, the sequence that clears a terminal, and a lone \xE9, which is not valid UTF-8
    // while \xC3\x89 is. The null byte needs the length constructor, because a literal "\0" would
    // become an empty string.
    const std::string pieces[] = {"Enabled",
                                  "HintDuration",
                                  "=",
                                  "1",
                                  "5.5",
                                  " ",
                                  "\t",
                                  "\r",
                                  "\n",
                                  "#",
                                  ";",
                                  "[",
                                  "\xEF\xBB\xBF",
                                  "\xFF\xFE",
                                  std::string(1, '\0'),
                                  "\x1B[2J",
                                  "\xC3\x89",
                                  "\xE9",
                                  "yes",
                                  "\x1A"};
    // A fixed seed gives the same inputs on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(20271216);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    for (int round = 0; round < 500; ++round) {
        std::string bytes;
        // The count runs from 0 to 59 pieces, so round 0 tests the empty file and each length
        // comes up at least eight times.
        for (int i = round % 60; i > 0; --i) {
            bytes += pieces[pick(random)];
        }
        const SettingsReport report = examineSettings(bytes);
        for (const Finding& finding : report.findings) {
            // Lines are counted from 1, so the number of lines is itself a valid value.
            ASSERT_LE(finding.line, report.lines.size()) << finding.text;
        }
        std::ostringstream out;
        writeSettingsReport("f.ini", report, out);
        for (const char byte : out.str()) {
            // Where char is signed, bytes from 0x80 on are negative, and without the cast every
            // letter outside ASCII would fail. Only the line feed is allowed below 0x20, so a
            // carriage return, tab or escape from the input must have been replaced.
            ASSERT_TRUE(byte == '\n' || static_cast<unsigned char>(byte) >= 0x20)
                << "byte " << int(byte) << " in the report of " << terminalText(bytes);
            // The delete character lies above 0x20 and passes the check before, so it needs one of
            // its own.
            ASSERT_NE(byte, '\x7F');
        }
    }
}
