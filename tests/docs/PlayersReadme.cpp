/*
 * Turns a text file from the release directory into pieces that tests can compare: bytes become
 * lines, and lines become table rows or underlined sections. Spacing is evened out on the way, so
 * column alignment and line wrapping do not affect a comparison of table contents. A file that
 * cannot be read is reported as a test failure and then treated as empty.
 */
#include "PlayersReadme.h"

#include "FileBytes.h"
#include "VisibleText.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace tolvane::docs_test {

// GoogleTest finds this by argument-dependent lookup and uses it to print a row when a comparison
// fails.
void PrintTo(const TableRow& row, std::ostream* out) {
    *out << row.name << " = " << row.value << ": " << row.meaning;
}

// Joins the words with single spaces and drops those at the ends. Text of nothing but whitespace
// gives an empty string, which playersTable uses to recognise a blank line.
std::string words(const std::string& text) {
    std::istringstream in(text);
    std::string joined;
    for (std::string word; in >> word;) {
        joined += (joined.empty() ? "" : " ") + word;
    }
    return joined;
}

std::string fileBytes(const std::string& path) {
    const std::optional<std::string> bytes = readFileBytes(path.c_str());
    EXPECT_TRUE(bytes.has_value()) << path;
    return bytes.value_or("");
}

// Accepts LF and CRLF endings alike and drops a leading byte order mark, which would otherwise
// become part of the first line. A newline at the very end adds no empty line.
std::vector<std::string> textLines(std::string_view bytes) {
    if (bytes.starts_with(byteOrderMark)) {
        bytes.remove_prefix(byteOrderMark.size());
    }
    std::vector<std::string> result;
    std::istringstream in{std::string(bytes)};
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        result.push_back(line);
    }
    return result;
}

std::vector<std::string> readmeLines(const char* file) {
    return textLines(fileBytes(std::string(TOLVANE_RELEASE_DIR) + "/" + file));
}

std::vector<TableRow> playersTable(const std::vector<std::string>& text, std::string_view header) {
    std::vector<TableRow> rows;
    bool inTable = false;
    for (const std::string& line : text) {
        if (!inTable) {
            // Only the file's line is normalised, so the caller must pass the header with single
            // spaces.
            inTable = words(line) == header;
            continue;
        }
        if (words(line).empty()) {
            break;
        }
        // A row has its name starting by the third column; a line with a space there continues the
        // meaning above. So "  Name 5 Text" opens a row, and a deeper indented "more" extends it
        // to "Text more".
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

std::vector<Section> sections(const std::vector<std::string>& text) {
    std::vector<Section> result;
    // Starts at 1 because an underline takes the line above it as its title.
    for (std::size_t index = 1; index < text.size(); ++index) {
        const std::string& line = text[index];
        if (line.size() >= 3 && line.find_first_not_of('-') == std::string::npos) {
            result.push_back({text[index - 1], line});
        }
    }
    return result;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); ++count) {
        // Counts characters, not bytes. The loop ends only if the length reported for non-empty
        // text is at least 1.
        text.remove_prefix(text::leadingCharacter(text).length);
    }
    return count;
}

} // namespace tolvane::docs_test
