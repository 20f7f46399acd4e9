// The settings file, READMEs and licence as players get them, read in the unpacked package (the
// current directory when the test starts): the settings file through the plugin's own loader.
#include "LoggedMessages.h"
#include "ScratchDirectory.h"
#include "SettingsDefaults.h"
#include "SettingsLine.h"
#include "SettingsLoader.h"
#include "SettingsStore.h"
#include "TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

using namespace tolvane;

namespace {

// Every byte of a shipped file; read before any scratch directory becomes current.
std::string shippedFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The translations of README.txt shipped beside it.
constexpr std::array<const char*, 6> translatedReadmes{"README_DE.txt", "README_FR.txt",
                                                       "README_ES.txt", "README_PT-BR.txt",
                                                       "README_RU.txt", "README_PL.txt"};

// The UTF-8 byte-order mark, by which every Notepad reads a file as UTF-8.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

enum class Characters { Ascii, Utf8 };

// Text whose every line ends in CR LF, as Windows players' editors expect: plain ASCII, or (for
// the translations) any bytes after a UTF-8 byte-order mark.
void expectWindowsText(const std::string& bytes, Characters characters = Characters::Ascii) {
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    if (characters == Characters::Utf8) {
        ASSERT_TRUE(bytes.starts_with(byteOrderMark));
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        ASSERT_TRUE(byte < 0x80 || characters == Characters::Utf8) << "non-ASCII byte at " << i;
        if (byte == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF without CR at " << i;
        }
        if (byte == '\r') {
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at " << i;
        }
    }
}

} // namespace

TEST(ShippedFilesTest, SettingsFileLoadsWithoutARejectedLineToExactlyTheDefaults) {
    const std::string bytes = shippedFile("Tolvane.ini");
    expectWindowsText(bytes);

    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", bytes);
    installSettingsStore({{"LeftFromAnEarlierRun", 1}});
    loadSettingsFile("Tolvane.ini", defaultSettings());
    EXPECT_EQ(installedSettings(), defaultSettings());
    EXPECT_EQ(
        loggedMessages(scratch),
        (std::vector<std::string>{"loading settings file: Tolvane.ini", "settings file loaded"}));
}

TEST(ShippedFilesTest, SettingsFileSetsEachDefaultExplicitlyOnceAndOtherwiseHasComments) {
    const std::string bytes = shippedFile("Tolvane.ini");
    std::map<std::string, std::vector<std::int32_t>> assigned;
    for (const std::string& line : splitTextLines(bytes)) {
        const SettingsLineReading reading = readSettingsLine(line);
        EXPECT_FALSE(isRejected(reading)) << line;
        if (reading.effect != SettingsLineReading::Effect::Assigns) {
            EXPECT_TRUE(line.empty() || line.front() == ';' || line == "[Settings]") << line;
            continue;
        }
        assigned[reading.name].push_back(reading.value);
    }
    std::map<std::string, std::vector<std::int32_t>> expected;
    for (const DefaultSetting& setting : SettingsDefaults) {
        expected[std::string{setting.name}] = {setting.value};
    }
    EXPECT_EQ(assigned, expected);
}

TEST(ShippedFilesTest, ReadmeListsEverySettingWithItsDefaultAndEveryLogMessage) {
    const std::string readme = shippedFile("README.txt");
    expectWindowsText(readme);
    for (const DefaultSetting& setting : SettingsDefaults) {
        // A row of the settings table: two blanks, the name, blanks, the default, a blank.
        const std::regex row("\r\n  " + std::string{setting.name} + " +" +
                             std::to_string(setting.value) + " ");
        EXPECT_TRUE(std::regex_search(readme, row)) << setting.name;
    }
    for (const char* text :
         {"loading settings file: Tolvane.ini", "settings file loaded",
          "Unable to load from data file, please make sure it exists.",
          "please make sure it is assembled of the correct format", "value is not a number.",
          "Something wrong happened", "No exception captured.", "tolvane-check"}) {
        EXPECT_NE(readme.find(text), std::string::npos) << text;
    }
}

TEST(ShippedFilesTest, EachTranslatedReadmeIsUtf8WindowsTextWithTheVersionFilledIn) {
    const std::string readme = shippedFile("README.txt");
    ASSERT_NE(readme.find(TOLVANE_VERSION), std::string::npos);
    for (const char* name : translatedReadmes) {
        SCOPED_TRACE(name);
        const std::string translation = shippedFile(name);
        expectWindowsText(translation, Characters::Utf8);
        EXPECT_NE(translation.find(TOLVANE_VERSION), std::string::npos);
        EXPECT_EQ(translation.find('@'), std::string::npos) << "a variable left unfilled";
    }
}

TEST(ShippedFilesTest, LicenceIsMitForTheTolvaneAuthorsAndTheReadmeNamesItAndTheChangeLog) {
    const std::string licence = shippedFile("LICENSE.txt");
    expectWindowsText(licence);
    EXPECT_TRUE(licence.starts_with("MIT License\r\n"));
    EXPECT_NE(licence.find("Copyright (c) 2026 The Tolvane authors\r\n"), std::string::npos);
    const std::string readme = shippedFile("README.txt");
    for (const char* text : {"LICENSE.txt", "MIT", "CHANGELOG.md"}) {
        EXPECT_NE(readme.find(text), std::string::npos) << text;
    }
}
