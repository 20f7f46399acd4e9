// The settings table of the developers' README and of the players' README.txt: one table, held
// to the plugin's built-in settings, so the two cannot drift apart.
#include "SettingsTable.h"
#include "FileBytes.h"
#include "SettingsDefaults.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TableRow {
    std::string name;
    std::string value;
    std::string meaning; // words separated by single blanks
    friend bool operator==(const TableRow&, const TableRow&) = default;
};

void PrintTo(const TableRow& row, std::ostream* out) {
    *out << row.name << " = " << row.value << ": " << row.meaning;
}

// The words of `text`, joined by single blanks.
std::string words(const std::string& text) {
    std::istringstream in(text);
    std::string joined;
    for (std::string word; in >> word;) {
        joined += (joined.empty() ? "" : " ") + word;
    }
    return joined;
}

std::vector<std::string> lines(const char* file) {
    const std::optional<std::string> bytes = tolvane::readFileBytes(file);
    EXPECT_TRUE(bytes.has_value()) << file;
    std::vector<std::string> result;
    std::istringstream in(bytes.value_or(""));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        result.push_back(line);
    }
    return result;
}

// The rows under "  Setting  Default  Meaning": a row starts at the third column, its meaning
// goes on in the indented lines below it, and a blank line ends the table.
std::vector<TableRow> playersTable(const std::vector<std::string>& text) {
    std::vector<TableRow> rows;
    bool inTable = false;
    for (const std::string& line : text) {
        if (!inTable) {
            inTable = words(line) == "Setting Default Meaning";
            continue;
        }
        if (words(line).empty()) {
            break;
        }
        if (line.size() > 2 && line[2] != ' ') {
            std::istringstream in(line);
            TableRow row;
            in >> row.name >> row.value;
            std::getline(in, row.meaning);
            rows.push_back(row);
        } else if (!rows.empty()) {
            rows.back().meaning += " " + line;
        }
    }
    for (TableRow& row : rows) {
        row.meaning = words(row.meaning);
    }
    return rows;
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

} // namespace

TEST(SettingsTableTest, ThePlayersTableListsEveryBuiltInSettingWithItsDefault) {
    EXPECT_EQ(namesAndDefaults(playersTable(lines(TOLVANE_PLAYERS_README))), builtInSettings());
}

TEST(SettingsTableTest, TheDevelopersTableIsThePlayersTable) {
    const std::vector<TableRow> players = playersTable(lines(TOLVANE_PLAYERS_README));
    ASSERT_EQ(players.size(), tolvane::SettingsDefaults.size());
    const std::vector<TableRow> developers = developersTable(lines(TOLVANE_DEVELOPERS_README));
    ASSERT_EQ(developers.size(), players.size());
    for (std::size_t index = 0; index < players.size(); ++index) {
        EXPECT_EQ(developers[index], players[index]); // a row at a time, so a failure shows one
    }
}

TEST(SettingsTableTest, EachMeaningFitsWhatTheTableSaysOfTheSetting) {
    // A setting nothing reads has "No effect"; a switch the plugin reads is told by its 0 and 1;
    // an amount by what it counts.
    const std::vector<TableRow> players = playersTable(lines(TOLVANE_PLAYERS_README));
    for (const TableRow& row : players) {
        SCOPED_TRACE(row.name);
        const tolvane::BuiltInSetting* setting = tolvane::findBuiltIn(row.name);
        ASSERT_NE(setting, nullptr);
        const bool noEffect = row.meaning.starts_with("No effect");
        const bool zeroOrOne = row.meaning.starts_with("0:") || row.meaning.starts_with("1:");
        EXPECT_EQ(noEffect, setting->use == tolvane::SettingUse::StoredOnly);
        EXPECT_EQ(zeroOrOne, setting->use == tolvane::SettingUse::Read &&
                                 setting->kind == tolvane::SettingKind::Switch);
    }
}
