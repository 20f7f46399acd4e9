#pragma once
// Settings files as Notepad saves them in "Unicode": ASCII text as UTF-16 bytes.

#include <string>
#include <string_view>

namespace tolvane::check {

// The text as UTF-16 of either byte order, with or without its byte-order mark; the text is
// ASCII.
inline std::string utf16(std::string_view text, bool little, bool mark) {
    std::string bytes = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
    for (const char byte : text) {
        bytes += little ? std::string{byte, '\0'} : std::string{'\0', byte};
    }
    return bytes;
}

} // namespace tolvane::check
