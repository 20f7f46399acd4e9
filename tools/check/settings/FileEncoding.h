#pragma once
// How a settings file is encoded and how its lines end, as far as it matters to the plugin,
// which reads bytes and ends lines at line feeds.

#include <optional>
#include <string>
#include <string_view>

namespace tolvane::check {

struct FileEncoding {
    enum class Kind {
        Utf8,        // ASCII or UTF-8 without a byte-order mark: what the plugin expects
        Utf8WithBom, // UTF-8 that begins with a byte-order mark
        Utf16Little, // UTF-16 little-endian, Notepad's "Unicode"
        Utf16Big,    // UTF-16 big-endian
        NotUtf8,     // some other code page (Latin-1, CP1251, GBK, ...)
    };
    Kind kind = Kind::Utf8;
    bool utf16Mark = false;           // UTF-16: it begins with its byte-order mark
    std::size_t firstOddLine = 0;     // NotUtf8: the first line with a byte that is not UTF-8
    std::string firstOddLineText;     // NotUtf8: that line
    bool loneCarriageReturns = false; // lines end with CR alone, so the plugin sees one line
};

// What the bytes of a file are, judged from the whole file (UTF-16 from its mark or from
// the NUL bytes beside ASCII characters in its first kilobyte).
FileEncoding encodingOf(std::string_view bytes);

// Whether the plugin reads the file otherwise than its writer saw it in an editor, so that
// the note on it is a warning.
bool misleadsThePlugin(const FileEncoding& encoding);

// Whether the file is UTF-16, whose lines the plugin cannot read at all.
bool isUtf16(const FileEncoding& encoding);

// Whether the bytes are UTF-16 (isUtf16 of their encodingOf), told from their first kilobyte.
bool looksLikeUtf16(std::string_view bytes);

// The text of a UTF-16 file as UTF-8, without its byte-order mark: what the player sees in an
// editor, and what the plugin would read once the file is saved as ANSI or as UTF-8 without a
// mark. A surrogate without its partner reads as U+FFFD; an odd last byte is left out.
std::string utf16Text(std::string_view bytes, const FileEncoding& encoding);

// What the file is and what to do, in a few sentences for the top of a report; none for a
// file that is plain ASCII or UTF-8 with line feeds.
std::optional<std::string> encodingNote(const FileEncoding& encoding);

} // namespace tolvane::check
