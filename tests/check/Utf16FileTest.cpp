// A settings file saved as UTF-16 (Notepad's "Unicode"): one finding for the encoding, counted
// from what the plugin really logs, and then what would still be wrong with the text it holds
// once saved as ANSI, exactly as the checker finds it in that ANSI file.
#include "LoggedMessages.h"
#include "ScratchDirectory.h"
#include "SettingsCheck.h"
#include "SettingsDefaults.h"
#include "SettingsLoader.h"
#include "TerminalReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace tolvane;
using namespace tolvane::check;

namespace {

// One way to save a text as UTF-16: the byte order, and whether a byte-order mark comes first.
struct Saving {
    const char* what;
    bool little;
    bool mark;
};

const Saving savings[] = {
    {"little-endian with its mark", true, true},
    {"little-endian without a mark", true, false},
    {"big-endian with its mark", false, true},
    {"big-endian without a mark", false, false},
};

// The text as UTF-16 of either byte order; the text is ASCII.
std::string utf16(std::string_view text, const Saving& saving) {
    // The mark is FF FE for little-endian and FE FF for big-endian. Without it, only the place of
    // the zero bytes tells the order: "E" is 45 00 in the one and 00 45 in the other.
    std::string bytes = saving.mark ? (saving.little ? "\xFF\xFE" : "\xFE\xFF") : "";
    for (const char byte : text) {
        // The braces make a string of exactly these two characters; with parentheses the first
        // would be taken as a count.
        bytes += saving.little ? std::string{byte, '\0'} : std::string{'\0', byte};
    }
    return bytes;
}

// A typo in a name, blanks around "=", and settings whose hints never end.
const std::string mistakes = "; Tolvane\r\n"
                             "[Settings]\r\n"
                             "EnableHintWind=0\r\n"
                             "HintDuration = 8\r\n"
                             "HintDuration=9\r\n"
                             "AutomaticTriggersInterval=9\r\n";
const std::string clean = "; Tolvane\r\nEnabled=1\r\nHintDuration=8\r\n";
// Line feeds alone, and a last line that ends with the file, so the decoding must not depend on a
// final line end. Its value is no number, so there is something to find in it.
const std::string lastLineWithoutEnd = "HintWindSpeed=60\nNormalWindSpeed=x";

// The part of a finding that must be the same in both reports. Topic and about are left out,
// because a finding on the resaved text is marked as such and one on the ANSI file is not.
struct Told {
    Finding::Kind kind;
    std::size_t line;
    std::string text;
    friend bool operator==(const Told&, const Told&) = default;
};

// GoogleTest finds this function through the namespace of Told and uses it to print a failed
// comparison readably.
void PrintTo(const Told& told, std::ostream* out) {
    *out << (told.kind == Finding::Kind::Rejected ? "rejected " : "warning ") << told.line << ": "
         << told.text;
}

// The prefix is put before each text, which lets the findings on the ANSI file be compared with
// those that the UTF-16 report words as a forecast.
std::vector<Told> told(const std::vector<Finding>& findings, std::string_view prefix) {
    std::vector<Told> result;
    for (const Finding& finding : findings) {
        result.push_back({finding.kind, finding.line, std::string(prefix) + finding.text});
    }
    return result;
}

// Line feeds at the end are dropped first, so "a\nb\n\n" gives "b" and not an empty string.
std::string lastLine(std::string text) {
    while (text.ends_with('\n')) {
        text.pop_back();
    }
    return text.substr(text.rfind('\n') + 1); // npos + 1 is the start
}

} // namespace

TEST(Utf16FileTest, OneFindingForTheEncodingThenTheTextAsItWouldBeOnceSavedAsAnsi) {
    for (const std::string& text : {mistakes, clean, lastLineWithoutEnd}) {
        // The same text as plain bytes serves as the reference for all four savings, so no
        // expected findings are written out by hand.
        const SettingsReport asAnsi = examineSettings(text);
        for (const Saving& saving : savings) {
            SCOPED_TRACE(std::string(saving.what) + " of " + text);
            const SettingsReport report = examineSettings(utf16(text, saving));
            ASSERT_FALSE(report.findings.empty());
            const Finding& encoding = report.findings.front();
            EXPECT_EQ(encoding.line, 0u);
            EXPECT_EQ(encoding.topic, Finding::Topic::Encoding);
            EXPECT_EQ(encoding.about, Finding::About::File);
            const std::vector<Finding> rest(report.findings.begin() + 1, report.findings.end());
            EXPECT_EQ(told(rest, ""), told(asAnsi.findings, "once saved as ANSI: "));
            EXPECT_TRUE(std::ranges::all_of(rest, [](const Finding& finding) {
                return finding.about == Finding::About::ResavedText;
            }));
            EXPECT_EQ(report.lines, asAnsi.lines); // the lines the page quotes
            EXPECT_EQ(report.foreign.has_value(), asAnsi.foreign.has_value());
        }
    }
}

TEST(Utf16FileTest, CountsTheLinesThePluginReallyRejectsAndSaysWhatWouldRemain) {
    for (const Saving& saving : savings) {
        SCOPED_TRACE(saving.what);
        const std::string bytes = utf16(mistakes, saving);
        std::vector<std::string> logged;
        {
            // The real loader reads the same bytes here, so the expected number of rejections is
            // measured rather than assumed.
            ScratchDirectory plugin;
            plugin.write("Tolvane.ini", bytes);
            loadSettingsFile("Tolvane.ini", defaultSettings());
            logged = loggedMessages(plugin);
        }
        const auto rejected =
            static_cast<std::size_t>(std::ranges::count_if(logged, [](const std::string& message) {
                return message.starts_with("cannot parse line: ");
            }));
        // With a count of zero the comparisons below would say nothing about rejected lines.
        ASSERT_GT(rejected, 0u);

        const SettingsReport report = examineSettings(bytes);
        EXPECT_EQ(report.log, logged); // the log is the plugin's, unchanged
        EXPECT_EQ(report.findings.front().kind, Finding::Kind::Rejected);
        EXPECT_EQ(report.findings.front().rejects, rejected);
        const std::string& said = report.findings.front().text;
        const std::string count = std::to_string(rejected);
        // Either wording is accepted, because it depends on whether the plugin rejects every line
        // or only some of them.
        EXPECT_TRUE(said.find("rejects " + count + " of the") != std::string::npos ||
                    said.find("rejects all " + count + " lines") != std::string::npos)
            << said;
        EXPECT_EQ(checkCode(report), checkRejected);
        std::ostringstream out;
        writeSettingsReport("Tolvane.ini", report, out);
        // The one rejected line is "HintDuration = 8" with its blanks. The two warnings are the
        // misspelt name and the hints that never end, as the remaining duration of 9 equals the
        // interval of 9.
        EXPECT_EQ(lastLine(out.str()), std::to_string(rejected) +
                                           " rejected lines; once saved as ANSI: 1 rejected "
                                           "line, 2 warnings.");
    }
}

TEST(Utf16FileTest, AFileThatWouldBeCleanSaysSo) {
    for (const Saving& saving : savings) {
        SCOPED_TRACE(saving.what);
        const SettingsReport report = examineSettings(utf16(clean, saving));
        // The finding on the encoding stands alone, as the text itself has no mistakes.
        EXPECT_EQ(report.findings.size(), 1u);
        std::ostringstream out;
        writeSettingsReport("Tolvane.ini", report, out);
        // Only the end of the line is compared, so the number of rejected lines before it is left
        // open for each saving.
        EXPECT_TRUE(lastLine(out.str()).ends_with(" rejected lines; once saved as ANSI: no "
                                                  "problems."))
            << out.str();
    }
}
