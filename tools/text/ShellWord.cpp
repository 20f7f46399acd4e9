/*
 * Quotes words for a POSIX shell: commandWord leaves a plain word bare and passes every other one
 * to shellQuoted.
 */
#include "ShellWord.h"

#include <algorithm>
#include <cctype>

namespace tolvane::text {

std::string shellQuoted(std::string_view word) {
    std::string quoted = "'";
    for (const char c : word) {
        // Nothing can be escaped inside single quotes, so the quoting is closed, an escaped quote
        // added and the quoting reopened.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string commandWord(std::string_view word) {
    // An empty word has to be quoted, or the shell would see no argument at all.
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
               std::string_view("/\\._-+:=@%,").find(c) != std::string_view::npos;
    });
    return plain ? std::string(word) : shellQuoted(word);
}

} // namespace tolvane::text
