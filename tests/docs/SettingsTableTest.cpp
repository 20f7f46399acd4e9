// The settings table of the developers' README and of the players' README.txt and its
// translations: one table, held to the plugin's built-in settings, so they cannot drift apart.
#include "SettingsTable.h"
#include "FileBytes.h"
#include "PlayersReadme.h"
#include "SettingsDefaults.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace tolvane::docs_test;

namespace {

std::vector<std::string> lines(const char* file) {
    return textLines(fileBytes(file));
}

// The rows of the Markdown table headed "| Setting | Default | Meaning |".
std::vector<TableRow> developersTable(const std::vector<std::string>& text) {
    std::vector<TableRow> rows;
    bool inTable = false;
    for (const std::string& line : text) {
        if (!inTable) {
            inTable = words(line) == "| Setting | Default | Meaning |";
            continue;
        }
        if (!line.starts_with("|")) {
            break;
        }
        std::vector<std::string> cells;
        std::istringstream in(line.substr(1));
        for (std::string cell; std::getline(in, cell, '|');) {
            cells.push_back(words(cell));
        }
        if (cells.size() == 3 && cells[0] != "---") {
            rows.push_back({cells[0], cells[1], cells[2]});
        }
    }
    return rows;
}

std::vector<std::string> namesAndDefaults(const std::vector<TableRow>& rows) {
    std::vector<std::string> result;
    for (const TableRow& row : rows) {
        result.push_back(row.name + "=" + row.value);
    }
    return result;
}

std::vector<std::string> builtInSettings() {
    std::vector<std::string> result;
    for (const tolvane::DefaultSetting& setting : tolvane::SettingsDefaults) {
        result.push_back(std::string(setting.name) + "=" + std::to_string(setting.value));
    }
    return result;
}

std::vector<TableRow> tableOf(const PlayersReadme& readme) {
    return playersTable(readmeLines(readme.file), readme.tableHeader);
}

} // namespace

TEST(SettingsTableTest, EachPlayersTableListsEveryBuiltInSettingWithItsDefaultInOrder) {
    for (const PlayersReadme& readme : playersReadmes) {
        EXPECT_EQ(namesAndDefaults(tableOf(readme)), builtInSettings()) << readme.file;
    }
}

TEST(SettingsTableTest, TheDevelopersTableIsThePlayersTable) {
    const std::vector<TableRow> players = tableOf(playersReadmes.front());
    ASSERT_EQ(players.size(), tolvane::SettingsDefaults.size());
    const std::vector<TableRow> developers = developersTable(lines(TOLVANE_DEVELOPERS_README));
    ASSERT_EQ(developers.size(), players.size());
    for (std::size_t index = 0; index < players.size(); ++index) {
        EXPECT_EQ(developers[index], players[index]); // a row at a time, so a failure shows one
    }
}

TEST(SettingsTableTest, EachMeaningFitsWhatTheTableSaysOfTheSetting) {
    // A setting nothing reads has "No effect" in the README's language; a switch the plugin
    // reads is told by its 0 and 1 ("0:", or "0 :" as French sets a colon); an amount by what
    // it counts.
    const std::regex switchValue("^[01] ?:");
    for (const PlayersReadme& readme : playersReadmes) {
        for (const TableRow& row : tableOf(readme)) {
            SCOPED_TRACE(std::string(readme.file) + ": " + row.name);
            const tolvane::BuiltInSetting* setting = tolvane::findBuiltIn(row.name);
            ASSERT_NE(setting, nullptr);
            const bool noEffect = row.meaning.starts_with(readme.noEffect);
            const bool zeroOrOne = std::regex_search(row.meaning, switchValue);
            EXPECT_EQ(noEffect, setting->use == tolvane::SettingUse::StoredOnly);
            EXPECT_EQ(zeroOrOne, setting->use == tolvane::SettingUse::Read &&
                                     setting->kind == tolvane::SettingKind::Switch);
        }
    }
}
