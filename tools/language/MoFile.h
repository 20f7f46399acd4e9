#pragma once
// The reader of compiled gettext catalogues (MO files, as msgfmt writes them): the program's
// catalogues are compiled from po/ at build time and read from its own copy.

#include <optional>
#include <string_view>
#include <vector>

namespace tolvane::language {

// One message of a compiled catalogue; its strings are views into the catalogue's bytes.
struct MoMessage {
    std::optional<std::string_view> context;    // msgctxt
    std::string_view id;                        // msgid: the English; "" for the header
    std::optional<std::string_view> idPlural;   // msgid_plural
    std::vector<std::string_view> translations; // msgstr, or msgstr[0], msgstr[1], ...
};

// The messages of a compiled catalogue in the file's order, the header among them. msgfmt
// leaves out what may not be shown: fuzzy, untranslated and obsolete messages.
struct MoFile {
    std::vector<MoMessage> messages;
};

// The catalogue the bytes hold, written in either byte order; none when they hold no MO file or
// one whose tables or strings lie outside it. Strings of revision 1's system-dependent tables
// (C format directives such as <PRIu64>, which these catalogues never use) are not read.
std::optional<MoFile> readMoFile(std::string_view bytes);

// The value of a field of the header ("Plural-Forms" -> "nplurals=2; plural=(n != 1);"); none
// when the catalogue has no header or the header no such field.
std::optional<std::string_view> moHeaderField(const MoFile& file, std::string_view name);

} // namespace tolvane::language
