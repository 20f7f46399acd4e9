/*
 * Small tests and trims on the bytes of names and values, from which messages about a line are
 * worded.
 */
#include "LineText.h"

#include "ReportWords.h"
#include "TerminalText.h"
#include "TextFormat.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tolvane::check {

namespace {

constexpr std::size_t quotedWidth = 60; // characters of a quoted name before it is cut

constexpr std::array<std::pair<std::string_view, std::int32_t>, 6> switchWords{{
    {"yes", 1},
    {"no", 0},
    {"true", 1},
    {"false", 0},
    {"on", 1},
    {"off", 0},
}};

} // namespace

bool isBlank(char byte) {
    return std::ranges::find(blanks, byte) != blanks.end(); // no call for each byte
}

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

bool trimBlanks(std::string_view& text) {
    const std::size_t first = text.find_first_not_of(blanks);
    // Empty or all blanks: there is no last byte to cut at, so this case returns early, true only
    // if blanks were dropped.
    if (first == std::string_view::npos) {
        const bool hadBlanks = !text.empty();
        text = {};
        return hadBlanks;
    }
    const std::size_t last = text.find_last_not_of(blanks);
    const bool hadBlanks = first != 0 || last + 1 != text.size();
    text = text.substr(first, last + 1 - first);
    return hadBlanks;
}

std::optional<std::int32_t> switchWordValue(std::string_view word) {
    std::string lower(word);
    std::ranges::transform(lower, lower.begin(), text::lowerAscii);
    // The whole word must match, in any ASCII case: "Yes" gives 1, "yes!" gives none.
    for (const auto& [switchWord, value] : switchWords) {
        if (lower == switchWord) {
            return value;
        }
    }
    return std::nullopt;
}

bool isDecimal(std::string_view value) {
    const std::size_t point = value.find_first_of(".,");
    // Digits are needed on both sides of the first point or comma: "1.5" and "1,5" pass, ".5" and
    // "5." do not, and "1.2.3" fails on its second point.
    return point != std::string_view::npos && point > 0 && point + 1 < value.size() &&
           std::ranges::all_of(value.substr(0, point), isDigit) &&
           std::ranges::all_of(value.substr(point + 1), isDigit);
}

std::string quoted(std::string_view name) {
    // The quotes go on after the cut, so a shortened name still has its closing one.
    return '"' + text::terminalTextCut(name, quotedWidth, cutMark) + '"';
}

} // namespace tolvane::check
