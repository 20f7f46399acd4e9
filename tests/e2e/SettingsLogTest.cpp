// The log the plugin writes while reading a settings file with rejected lines.
#include "RunOutputs.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace tolvane::e2e {
namespace {

// Both messages that end this way quote lines without exactly one equals sign around which a name
// and a value stand: "a=b=c" has two, "HintDuration" has none.
const std::string formatHint =
    ", please make sure it is assembled of the correct format (<setting_name>=<settings_value>).";

// The messages of a log with CR LF line ends, each line's stamp checked and cut off.
std::vector<std::string> logMessages(const std::string& log) {
    // Numbers in a stamp carry no leading zeros, so "0:0:10" matches and "0:00:10" does not. The
    // year is matched but not captured, which leaves the message as group 6, after day, month,
    // hour, minute and second.
    static const std::regex stamped(
        R"(\[([1-9]|[12][0-9]|3[01])/([1-9]|1[0-2])/[0-9]{4} ([0-9]|1[0-9]|2[0-3]):)"
        R"(([0-9]|[1-5][0-9]):([0-9]|[1-5][0-9])\] (.*))");
    std::vector<std::string> messages;
    std::size_t start = 0;
    // Stepping by two skips the CR LF just found. After the loop, start lies behind the last CR
    // LF, so text left over without a line end makes it differ from the log's size.
    for (std::size_t end = log.find("\r\n"); end != std::string::npos;
         start = end + 2, end = log.find("\r\n", start)) {
        const std::string line = log.substr(start, end - start);
        std::smatch match;
        EXPECT_TRUE(std::regex_match(line, match, stamped)) << "line: " << line;
        // A full match has seven entries, the whole line and six groups. A failed match has none,
        // so the raw line is kept instead and still shows up in the caller's comparison.
        messages.push_back(match.size() == 7 ? match[6].str() : line);
        EXPECT_EQ(line.find('\n'), std::string::npos) << "a bare line feed in: " << line;
    }
    EXPECT_EQ(start, log.size()) << "the log does not end with CR LF";
    return messages;
}

TEST(SettingsLog, RejectedLinesAreLoggedInFileOrderBetweenOpeningAndLoaded) {
    const std::string log = readBytes(runFolder("settings") / "Tolvane.log");
    const std::vector<std::string> expected = {
        "loading settings file: Tolvane.ini",
        "cannot parse line: Enabled = 0, value is not a number.",
        "cannot parse line: HintDuration=-5, value is not a number.",
        "cannot parse line: a=b=c" + formatHint,
        "cannot parse line: HintDuration" + formatHint,
        "cannot parse line: ==, value is not a number.",
        "cannot parse line: NormalWindSpeed=5 ; note, value is not a number.",
        "settings file loaded",
    };
    EXPECT_EQ(logMessages(log), expected);
}

TEST(SettingsLog, ARejectedLineSwitchesNothingOff) {
    const std::vector<CsvRow> cycles = readLifecycle("settings");
    // Stops the test before cycles[0] could be read from an empty list.
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_EQ(cycles[0].at("state_before_unload"), "waiting");
    // A script that the settings switch off ends before its first isTargetPointSet, so one such
    // call is enough to show that this one went on to its passes.
    EXPECT_FALSE(named(readTrace("settings"), "isTargetPointSet").empty());
}

TEST(SettingsLog, ASettingsFileThatSwitchesThePluginOffIsLoggedAsLoaded) {
    const std::string log = readBytes(runFolder("disabled") / "Tolvane.log");
    const std::vector<std::string> expected = {"loading settings file: Tolvane.ini",
                                               "settings file loaded"};
    EXPECT_EQ(logMessages(log), expected);
}

} // namespace
} // namespace tolvane::e2e
