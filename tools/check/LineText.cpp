/*
 * Small helpers for the bytes of a settings line: they classify single bytes, trim blanks and
 * quote names for messages.
 */
#include "LineText.h"

#include "TerminalText.h"

namespace tolvane::check {

namespace {

constexpr std::size_t quotedWidth = 60; // characters of a quoted name before it is cut

} // namespace

bool isBlank(char byte) {
    return blanks.find(byte) != std::string_view::npos;
}

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

bool trimBlanks(std::string_view& text) {
    const std::size_t first = text.find_first_not_of(blanks);
    // Nothing but blanks, or nothing at all: the view ends up empty either way, and only the first
    // case returns true.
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

std::string quoted(std::string_view name) {
    // The cut comes before the quotes are added, so the closing quote always survives.
    return '"' + text::terminalTextCut(name, quotedWidth) + '"';
}

} // namespace tolvane::check
