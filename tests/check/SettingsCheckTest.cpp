// The checker as a function: it reports exactly what the plugin's loader logs, and leaves the
// process as it found it: current directory, settings store and the player's log.
#include "SettingsCheck.h"
#include "LoggedMessages.h"
#include "ScratchDirectory.h"
#include "SettingsDefaults.h"
#include "SettingsLoader.h"
#include "SettingsStore.h"
#include "TerminalReport.h"
#include "TerminalText.h"

#include <gtest/gtest.h>

#include <filesystem>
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

// Put in place as an existing log before a check; anything the checker appended or replaced would
// show when it is read back.
const std::string playerLog = "[1/1/2027 9:5:3] the player's own line\r\n";

// The two streams are kept apart because the tests also check which of them stays empty.
struct Report {
    int code;
    std::string out;
    std::string err;
};

Report reportOf(const std::string& path) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = checkSettingsFile(path, out, err);
    return {code, out.str(), err.str()};
}

// Splits at line feeds only, so a carriage return stays in its line. A blank line gives an empty
// string, but the line feed at the end of the text adds none.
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
    std::vector<std::string> pluginLog;
    {
        // The plugin's own loader reads the file in a directory of its own, and the block ends it
        // before the checker gets a fresh one, so the two logs can't mix.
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
    // Guards the uses of index 6 and of the first six lines below.
    ASSERT_GT(lines.size(), pluginLog.size());
    // Shown as a terminal may show them: the carriage return of the last line as \r.
    for (std::string& message : pluginLog) {
        message = terminalText(message);
    }
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), pluginLog);
    // The last line of the file ends in a carriage return without a line feed, so the return stays
    // part of the value and "80\r" is no number. It is the fourth rejection, after the opening
    // message at index 0, hence index 4.
    EXPECT_EQ(lines[4], "cannot parse line: HintWindSpeed=80\\r, value is not a number.");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(report.err, "");
}

TEST(SettingsCheckTest, LeavesDirectoryStoreAndPlayersLogAsTheyWereAndRepeatsItself) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", mixedFile);
    scratch.write("Tolvane.log", playerLog);
    const std::filesystem::path directory = std::filesystem::current_path();
    // A name and a value that the file doesn't contain, so settings left behind by the checker
    // can't pass for this store.
    const tolvane::SettingsStore store{{"Left", 7}};
    tolvane::installSettingsStore(store);

    const Report first = reportOf("Tolvane.ini");
    // The second run would differ if the first left any state that the checker reads.
    const Report second = reportOf("Tolvane.ini");

    EXPECT_EQ(std::filesystem::current_path(), directory);
    EXPECT_EQ(tolvane::installedSettings(), store);
    EXPECT_EQ(scratch.read("Tolvane.log"), playerLog);
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.code, second.code);
}

TEST(SettingsCheckTest, FileThatCannotBeReadIsReportedOnTheErrorStreamOnly) {
    ScratchDirectory scratch;
    // A directory exists under its name but can't be read as a file, which a mere test for
    // existence would miss.
    std::filesystem::create_directory("folder.ini");
    for (const std::string path : {"absent.ini", "folder.ini"}) {
        SCOPED_TRACE(path);
        const Report report = reportOf(path);
        EXPECT_EQ(report.code, checkNotChecked);
        EXPECT_EQ(report.out, "");
        EXPECT_TRUE(report.err.starts_with("cannot read the settings file " + path)) << report.err;
    }
    // Even a failed check must not leave a log behind in the player's directory.
    EXPECT_FALSE(std::filesystem::exists("Tolvane.log"));
}
