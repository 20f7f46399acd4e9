#include "MoFile.h"

#include <cstdint>

namespace tolvane::language {

namespace {

// The format, as GNU gettext's manual gives it: seven 32-bit words (the magic number, the
// revision, the number of messages, the offsets of the table of originals and of the table of
// translations, the hash table's size and offset), then anywhere in the file the two tables,
// each a length and an offset a message, pointing at strings that end in a zero byte.
constexpr std::uint32_t moMagic = 0x950412DE;
constexpr std::uint64_t headerWords = 7;
constexpr std::uint32_t highestMajorRevision = 1;
constexpr char contextEnd = '\x04'; // between msgctxt and msgid in an original
constexpr char formEnd = '\0';      // between msgid and msgid_plural, and between plural forms

// The file's bytes read as the 32-bit words of the byte order it was written in.
class MoBytes {
  public:
    MoBytes(std::string_view bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    std::optional<std::uint32_t> word(std::uint64_t offset) const {
        if (offset + 4 > bytes_.size()) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (std::uint64_t i = 0; i < 4; ++i) {
            const std::uint64_t at = offset + (bigEndian_ ? i : 3 - i);
            value = (value << 8) | static_cast<unsigned char>(bytes_[at]);
        }
        return value;
    }

    // The string that entry `index` of the table at `table` points at, without its zero byte.
    std::optional<std::string_view> string(std::uint64_t table, std::uint64_t index) const {
        const auto length = word(table + 8 * index);
        const auto offset = word(table + 8 * index + 4);
        if (!length || !offset || std::uint64_t{*offset} + *length >= bytes_.size() ||
            bytes_[*offset + *length] != '\0') {
            return std::nullopt;
        }
        return bytes_.substr(*offset, *length);
    }

    bool holdsTable(std::uint64_t table, std::uint64_t entries) const {
        return table + 8 * entries <= bytes_.size();
    }

  private:
    std::string_view bytes_;
    bool bigEndian_;
};

// The parts of a text between the separators.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t end = text.find(separator); end != std::string_view::npos;
         end = text.find(separator)) {
        parts.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    parts.push_back(text);
    return parts;
}

MoMessage messageOf(std::string_view original, std::string_view translation) {
    MoMessage message;
    const std::size_t idEnd = original.find(formEnd);
    const std::size_t context = original.substr(0, idEnd).find(contextEnd);
    if (context != std::string_view::npos) {
        message.context = original.substr(0, context);
        original.remove_prefix(context + 1);
    }
    const std::size_t plural = original.find(formEnd);
    message.id = original.substr(0, plural);
    if (plural == std::string_view::npos) {
        message.translations.push_back(translation);
        return message;
    }
    message.idPlural = original.substr(plural + 1);
    message.translations = split(translation, formEnd);
    return message;
}

std::optional<MoBytes> moBytesOf(std::string_view bytes) {
    for (const bool bigEndian : {false, true}) {
        const MoBytes file(bytes, bigEndian);
        if (file.word(0) == moMagic) {
            return file;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<MoFile> readMoFile(std::string_view bytes) {
    const auto file = moBytesOf(bytes);
    if (!file || !file->word(4 * (headerWords - 1))) {
        return std::nullopt;
    }
    const std::uint32_t revision = *file->word(4);
    const std::uint64_t count = *file->word(8);
    const std::uint64_t originals = *file->word(12);
    const std::uint64_t translations = *file->word(16);
    if (revision >> 16 > highestMajorRevision || !file->holdsTable(originals, count) ||
        !file->holdsTable(translations, count)) {
        return std::nullopt;
    }
    MoFile read;
    read.messages.reserve(count);
    for (std::uint64_t index = 0; index < count; ++index) {
        const auto original = file->string(originals, index);
        const auto translation = file->string(translations, index);
        if (!original || !translation) {
            return std::nullopt;
        }
        read.messages.push_back(messageOf(*original, *translation));
    }
    return read;
}

std::optional<std::string_view> moHeaderField(const MoFile& file, std::string_view name) {
    for (const MoMessage& message : file.messages) {
        if (!message.id.empty() || message.context) {
            continue;
        }
        for (const std::string_view field : split(message.translations.front(), '\n')) {
            const std::size_t colon = field.find(':');
            if (colon == std::string_view::npos || field.substr(0, colon) != name) {
                continue;
            }
            const std::string_view value = field.substr(colon + 1);
            const std::size_t first = value.find_first_not_of(" \t");
            return first == std::string_view::npos
                       ? std::string_view()
                       : value.substr(first, value.find_last_not_of(" \t") + 1 - first);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace tolvane::language
