// The restated line rules and the plugin's reader, written apart, agree: line by line on the
// shapes a player writes, and file by file on every settings file kept in the project.
#include "LineRules.h"
#include "FileBytes.h"
#include "SettingsDefaults.h"
#include "SettingsFileReading.h"
#include "SettingsLine.h"
#include "SettingsReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using tolvane::restatement::LineReading;

// The restatement's effect under the plugin's name for it.
tolvane::SettingsLineReading::Effect pluginEffect(LineReading::Effect effect) {
    using Plugin = tolvane::SettingsLineReading::Effect;
    switch (effect) {
    case LineReading::Effect::Assigns:
        return Plugin::Assigns;
    case LineReading::Effect::RejectedFormat:
        return Plugin::RejectedFormat;
    case LineReading::Effect::RejectedNumber:
        return Plugin::RejectedNumber;
    // An effect without a case above counts as None, so it agrees only with a plugin line that
    // neither assigns nor is rejected.
    default:
        return Plugin::None;
    }
}

TEST(LineRulesTest, AgreeWithThePluginOnEachLine) {
    using namespace std::string_literals;
    // The number cases straddle the largest 32-bit value, 2147483647. The byte-order mark is a
    // literal of its own because the E of Enabled is a hex digit and would be taken into the
    // escape before it. Lines with a NUL are joined as std::string, since a plain literal would
    // end at the NUL when converted.
    const std::vector<std::string> lines{
        "",
        "Enabled=0",
        "HintDuration=5",
        "AutomaticTriggersInterval=0040",
        "NormalWindSpeed=2147483647",
        "NormalWindSpeed=2147483648",
        "NormalWindSpeed=99999999999999999999",
        "HintWindSpeed=-1",
        "HintWindSpeed= 5",
        "HintWindSpeed=5 ",
        " Enabled=1",
        "Enabled =1",
        "Enabled=",
        "=5",
        "=",
        "Enabled==1",
        "Enabled=1=2",
        "Enabled=1=",
        "Enabled",
        "; a comment=1",
        "// another=1",
        "[Tolvane]",
        "\\backslash=1",
        "#hash=1",
        "\xEF\xBB\xBF"
        "Enabled=1",
        "Enabled=1\r",
        "Enabled=\t1",
        "Enabled=1"s + '\0' + "2",
        "En"s + '\0' + "abled=1",
        "\xC3\x89nabled=1",
        "Enabled=\xEF\xBC\x91",
    };
    for (const std::string& line : lines) {
        const LineReading restated = tolvane::restatement::readLine(line);
        const tolvane::SettingsLineReading plugin = tolvane::readSettingsLine(line);
        EXPECT_EQ(pluginEffect(restated.effect), plugin.effect) << "line: " << line;
        // Name and value are compared only for an assigning line; for the others, agreeing on the
        // effect is enough.
        if (plugin.effect == tolvane::SettingsLineReading::Effect::Assigns) {
            EXPECT_EQ(restated.name, plugin.name) << "line: " << line;
            EXPECT_EQ(restated.value, plugin.value) << "line: " << line;
        }
    }
}

// The messages as the log keeps them: each up to its first NUL byte.
std::vector<std::string> asLogged(std::vector<std::string> messages) {
    for (std::string& message : messages) {
        // Without a NUL, find gives npos and the minimum is the message's own size, so nothing is
        // cut; a message of two characters, a NUL and more shrinks to 2.
        message.resize(std::min(message.size(), message.find('\0')));
    }
    return messages;
}

// Every settings file the project keeps: the checker's cases and the fuzzer's seeds.
std::vector<std::filesystem::path> settingsFiles() {
    std::vector<std::filesystem::path> files;
    const std::string_view folders = TOLVANE_SETTINGS_FILES;
    // Walks the folders separated by '|'. For "a|b" the pieces start at 0 and 2; the last end is
    // the size, 3, so start becomes 4 and the loop stops.
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find('|', start), folders.size());
        for (const auto& entry :
             std::filesystem::directory_iterator(folders.substr(start, end - start))) {
            if (entry.path().extension() == ".ini") {
                files.push_back(entry.path());
            }
        }
        start = end + 1;
    }
    // A directory is listed in no specified order; sorting keeps the order of the checks the same
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(LineRulesTest, AgreeWithThePluginOnEveryKeptSettingsFile) {
    const std::vector<std::filesystem::path> files = settingsFiles();
    // With too few files found, the loop below could pass while comparing little or nothing.
    ASSERT_GE(files.size(), 20u);
    for (const std::filesystem::path& file : files) {
        const std::optional<std::string> bytes = tolvane::readFileBytes(file.string().c_str());
        // Must stop the test here, because the bytes are dereferenced for the plugin's reader
        // below.
        ASSERT_TRUE(bytes) << file;
        const tolvane::restatement::SettingsReference restated =
            tolvane::restatement::referenceSettings(bytes);
        // The restatement is given no file name, so the plugin reads each file under this one
        // fixed name; passing the real name could make messages that quote it differ.
        const tolvane::SettingsFileReading plugin =
            tolvane::readSettingsFile(*bytes, "Tolvane.ini", tolvane::defaultSettings());
        EXPECT_EQ(restated.store, plugin.settings) << file;
        EXPECT_EQ(restated.logMessages, asLogged(plugin.logTexts)) << file;
    }
}

TEST(LineRulesTest, AgreeWithThePluginWithoutAFile) {
    // An empty optional stands for a file that could not be read; both sides must then still agree
    // on settings and messages.
    const tolvane::restatement::SettingsReference restated =
        tolvane::restatement::referenceSettings(std::nullopt);
    const tolvane::SettingsFileReading plugin =
        tolvane::readSettingsFile(std::nullopt, "Tolvane.ini", tolvane::defaultSettings());
    EXPECT_EQ(restated.store, plugin.settings);
    EXPECT_EQ(restated.logMessages, asLogged(plugin.logTexts));
}

} // namespace
