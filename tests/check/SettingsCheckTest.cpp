// The checker as a function: it reports exactly what the plugin's loader logs, and leaves the
// process as it found it: current directory, settings store and the player's log.
#include "SettingsCheck.h"
#include "LoggedMessages.h"
#include "ReportLimits.h"
#include "ScratchDirectory.h"
#include "SettingsDefaults.h"
#include "SettingsFileReading.h"
#include "SettingsLoader.h"
#include "SettingsStore.h"
#include "TerminalReport.h"
#include "TerminalText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace tolvane::check;
using namespace tolvane::text;

namespace {

// A file with a bit of everything: header, CR LF, accepted, rejected and misspelt lines.
const std::string mixedFile = "[Settings]\r\n"
                              "HintDuration=9\r\n"
                              "HintWindSpeed = 80\r\n"
                              "EnableHintWind=0\r\n"
                              "oops\r\n"
                              "HintDuration=2147483648\r\n"
                              "HintWindSpeed=80\r";

// Stands for a log the player already has. It is compared byte for byte, line ending included, so
// even an appended line would be noticed.
const std::string playerLog = "[1/1/2027 9:5:3] the player's own line\r\n";

struct Report {
    int code;
    std::string out;
    std::string err;
};

// Both streams are captured separately, so a test can tell the report from an error message. The
// check runs in a statement of its own, before the texts are taken from the streams.
Report reportOf(const std::string& path) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = checkSettingsFile(path, out, err);
    return {code, out.str(), err.str()};
}

// Blank lines are kept as empty strings, which the first test needs to find the separator. A
// newline at the very end adds no further entry, and a carriage return would stay in its line.
std::vector<std::string> reportLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(SettingsCheckTest, ReportOpensWithExactlyTheLinesThePluginLogsThenABlankLine) {
    // Declared outside the block because the messages must outlive the plugin's scratch directory.
    // That directory is gone before the checker gets its own, so the checker cannot pick up the
    // plugin's log.
    std::vector<std::string> pluginLog;
    {
        ScratchDirectory plugin;
        plugin.write("Tolvane.ini", mixedFile);
        tolvane::loadSettingsFile("Tolvane.ini", tolvane::defaultSettings());
        pluginLog = loggedMessages(plugin);
    }
    ASSERT_EQ(pluginLog.size(), 6u); // opened, four rejected lines, loaded

    ScratchDirectory scratch;
    scratch.write("mixed.ini", mixedFile);
    const Report report = reportOf("mixed.ini");
    EXPECT_EQ(report.code, checkRejected);
    const std::vector<std::string> lines = reportLines(report.out);
    // More than six lines means at least seven, which makes the range of six and the index 6 below
    // valid.
    ASSERT_GT(lines.size(), pluginLog.size());
    // Shown as a terminal may show them: the carriage return of the last line as \r.
    for (std::string& message : pluginLog) {
        message = terminalText(message);
    }
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), pluginLog);
    // The file ends in a carriage return without a line feed, so the character stays part of the
    // value. Index 4 is the last of the four rejected lines: 0 is the opening message and 5 the
    // one about loading.
    EXPECT_EQ(lines[4], "cannot parse line: HintWindSpeed=80\\r, value is not a number.");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(report.err, "");
}

TEST(SettingsCheckTest, LeavesDirectoryStoreAndPlayersLogAsTheyWereAndRepeatsItself) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", mixedFile);
    scratch.write("Tolvane.log", playerLog);
    const std::filesystem::path directory = std::filesystem::current_path();
    // A store with an entry that is not in the file, so settings left behind by the checker could
    // not be mistaken for it.
    const tolvane::SettingsStore store{{"Left", 7}};
    tolvane::installSettingsStore(store);

    // Both runs come before the checks, so the second starts from whatever the first left behind;
    // a trace of it would show as a different report or code.
    const Report first = reportOf("Tolvane.ini");
    const Report second = reportOf("Tolvane.ini");

    EXPECT_EQ(std::filesystem::current_path(), directory);
    EXPECT_EQ(tolvane::installedSettings(), store);
    EXPECT_EQ(scratch.read("Tolvane.log"), playerLog);
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.code, second.code);
}

TEST(SettingsCheckTest, FileThatCannotBeReadIsReportedOnTheErrorStreamOnly) {
    ScratchDirectory scratch;
    std::filesystem::create_directory("folder.ini");
    for (const std::string path : {"absent.ini", "folder.ini"}) {
        SCOPED_TRACE(path);
        const Report report = reportOf(path);
        EXPECT_EQ(report.code, checkNotChecked);
        EXPECT_EQ(report.out, "");
        EXPECT_TRUE(report.err.starts_with("cannot read the settings file " + path)) << report.err;
    }
    // A refused file must not leave a log in the player's folder either.
    EXPECT_FALSE(std::filesystem::exists("Tolvane.log"));
}

TEST(SettingsCheckTest, KeepsTheLogLinesAReportShowsAndWalksEveryOneAgain) {
    // Fragments that together form valid, broken and empty lines. The zero byte needs the
    // constructor with a count, since a string made from the literal "\0" would be empty.
    const std::string pieces[] = {"HintDuration",       "=",   "5", "x", "\r\n", "\n", " ", ";",
                                  std::string(1, '\0'), "\x1A"};
    // The fixed seed repeats the same files from run to run, so a failure can be reproduced.
    std::mt19937 random(20270106);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        // Takes 0 to 89 pieces. Rounds 0, 90, 180 and 270 therefore examine an empty file.
        for (int i = round % 90; i > 0; --i) {
            bytes += pieces[pick(random)];
        }
        std::vector<std::string> logged;
        for (const std::string& message :
             tolvane::readSettingsFile(bytes, "Tolvane.ini", tolvane::defaultSettings()).logTexts) {
            // Messages are compared up to their first zero byte. Without one, find returns npos
            // and substr keeps the whole message.
            logged.push_back(message.substr(0, message.find('\0')));
        }
        const SettingsReport report = examineSettings(bytes);
        std::vector<std::string> walked;
        forEachLoggedMessage(report,
                             [&](std::string_view message) { walked.emplace_back(message); });
        EXPECT_EQ(walked, logged) << terminalText(bytes);
        // The expected excerpt is the beginning plus the last message. If the limit were 10, then
        // 25 messages would leave the first 9 and the 25th; exactly 10 would leave 9 and the 10th,
        // so nothing is lost or doubled at the boundary.
        std::vector<std::string> shown(
            logged.begin(), logged.begin() + static_cast<std::ptrdiff_t>(
                                                 std::min(logged.size(), shownLogLines - 1)));
        if (logged.size() >= shownLogLines) {
            shown.push_back(logged.back());
        }
        EXPECT_EQ(report.log, shown) << terminalText(bytes);
        // The count covers all messages, including those the excerpt leaves out.
        EXPECT_EQ(report.logged, logged.size());
    }
}
