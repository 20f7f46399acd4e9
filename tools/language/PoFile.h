#pragma once
// The reader of gettext PO catalogues, the one the checker's catalogues and their tests both
// read with.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tolvane::language {

// One message of a catalogue, its strings with their escapes resolved.
struct PoEntry {
    std::optional<std::string> context;    // msgctxt
    std::string id;                        // msgid: the English; "" for the header
    std::optional<std::string> idPlural;   // msgid_plural
    std::vector<std::string> translations; // msgstr, or msgstr[0], msgstr[1], ...
    bool fuzzy = false;                    // flagged "#, fuzzy": not to be used
    std::size_t line = 0;                  // the line of its msgid, from 1
};

// A catalogue's messages in their order, the header (msgid "") among them. Obsolete ("#~")
// messages are left out.
struct PoFile {
    std::vector<PoEntry> entries;
};

// Why a text is no PO catalogue, at which line (from 1).
struct PoError {
    std::size_t line = 0;
    std::string message;
};

// The catalogue the text holds (UTF-8, with or without a byte-order mark, lines ended by LF or
// CR LF), or the first mistake in it.
std::variant<PoFile, PoError> readPoFile(std::string_view text);

// The value of a field of the header ("Plural-Forms" -> "nplurals=2; plural=(n != 1);"); none
// when the catalogue has no header or the header no such field.
std::optional<std::string> poHeaderField(const PoFile& file, std::string_view name);

} // namespace tolvane::language
