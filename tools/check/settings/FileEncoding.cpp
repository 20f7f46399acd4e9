#include "FileEncoding.h"

#include "LineText.h"
#include "ReportWords.h"
#include "ShownLines.h"
#include "TerminalText.h"
#include "TextFormat.h"
#include "Translation.h"

#include <utf8cpp/utf8.h>
#include <utf8cpp/utf8/cpp17.h>

#include <algorithm>
#include <iterator>

namespace tolvane::check {

using language::tr;

namespace {

constexpr std::string_view utf16LittleMark = "\xFF\xFE";
constexpr std::string_view utf16BigMark = "\xFE\xFF";
constexpr std::size_t utf16Sample = 1024;
constexpr std::size_t quotedLineWidth = 40; // characters of a quoted line before it is cut

// UTF-16 without a mark: in the first kilobyte, most byte pairs hold a NUL on one side (an
// ASCII character) and almost none on the other.
std::optional<FileEncoding::Kind> unmarkedUtf16(std::string_view bytes) {
    const std::string_view sample = bytes.substr(0, std::min(bytes.size(), utf16Sample));
    const std::size_t pairs = sample.size() / 2;
    if (pairs < 2) {
        return std::nullopt;
    }
    std::size_t evenNuls = 0;
    std::size_t oddNuls = 0;
    for (std::size_t i = 0; i + 1 < sample.size(); i += 2) {
        evenNuls += sample[i] == '\0' ? 1 : 0;
        oddNuls += sample[i + 1] == '\0' ? 1 : 0;
    }
    const auto most = [pairs](std::size_t count) { return count * 10 >= pairs * 6; };
    const auto almostNone = [pairs](std::size_t count) { return count * 10 <= pairs; };
    if (most(oddNuls) && almostNone(evenNuls)) {
        return FileEncoding::Kind::Utf16Little;
    }
    if (most(evenNuls) && almostNone(oddNuls)) {
        return FileEncoding::Kind::Utf16Big;
    }
    return std::nullopt;
}

// Where the first byte lies that is not part of well-formed UTF-8, if there is one.
std::optional<std::size_t> firstNonUtf8(std::string_view bytes) {
    const std::size_t odd = utf8::find_invalid(bytes);
    return odd == std::string_view::npos ? std::nullopt : std::optional(odd);
}

// The UTF-16 code unit at `at` of the bytes, in their byte order.
char16_t codeUnit(std::string_view bytes, std::size_t at, bool little) {
    const auto low = static_cast<unsigned char>(bytes[at + (little ? 0 : 1)]);
    const auto high = static_cast<unsigned char>(bytes[at + (little ? 1 : 0)]);
    return static_cast<char16_t>(high << 8 | low);
}

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The encoding of UTF-16 bytes, from their mark or their first kilobyte; none for other bytes.
std::optional<FileEncoding> utf16Encoding(std::string_view bytes) {
    FileEncoding encoding;
    if (bytes.starts_with(utf16LittleMark) || bytes.starts_with(utf16BigMark)) {
        encoding.kind = bytes.starts_with(utf16LittleMark) ? FileEncoding::Kind::Utf16Little
                                                           : FileEncoding::Kind::Utf16Big;
        encoding.utf16Mark = true;
        return encoding;
    }
    if (const auto utf16 = unmarkedUtf16(bytes)) {
        encoding.kind = *utf16;
        return encoding;
    }
    return std::nullopt;
}

} // namespace

bool looksLikeUtf16(std::string_view bytes) {
    return utf16Encoding(bytes).has_value();
}

FileEncoding encodingOf(std::string_view bytes) {
    if (const std::optional<FileEncoding> utf16 = utf16Encoding(bytes)) {
        return *utf16;
    }
    FileEncoding encoding;
    encoding.loneCarriageReturns = endsLinesWithCarriageReturns(bytes);
    if (const auto odd = firstNonUtf8(bytes)) {
        encoding.kind = FileEncoding::Kind::NotUtf8;
        const std::string_view before = bytes.substr(0, *odd);
        encoding.firstOddLine = shownLineOfByte(bytes, *odd);
        const std::size_t start = before.rfind('\n') + 1; // npos + 1 is the start
        std::string_view line = bytes.substr(start, bytes.find('\n', *odd) - start);
        if (line.ends_with('\r')) { // CR LF ends the line
            line.remove_suffix(1);
        }
        encoding.firstOddLineText = line;
        return encoding;
    }
    if (bytes.starts_with(byteOrderMark)) {
        encoding.kind = FileEncoding::Kind::Utf8WithBom;
    }
    return encoding;
}

bool isUtf16(const FileEncoding& encoding) {
    return encoding.kind == FileEncoding::Kind::Utf16Little ||
           encoding.kind == FileEncoding::Kind::Utf16Big;
}

std::string utf16Text(std::string_view bytes, const FileEncoding& encoding) {
    constexpr char32_t replacement = 0xFFFD;
    const bool little = encoding.kind == FileEncoding::Kind::Utf16Little;
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = encoding.utf16Mark ? 2 : 0; at + 1 < bytes.size(); at += 2) {
        char32_t character = codeUnit(bytes, at, little);
        if (isHighSurrogate(character) && at + 3 < bytes.size() &&
            isLowSurrogate(codeUnit(bytes, at + 2, little))) {
            character =
                0x10000 + ((character - 0xD800) << 10) + (codeUnit(bytes, at + 2, little) - 0xDC00);
            at += 2;
        } else if (isHighSurrogate(character) || isLowSurrogate(character)) {
            character = replacement;
        }
        utf8::unchecked::append(character, std::back_inserter(text));
    }
    return text;
}

bool misleadsThePlugin(const FileEncoding& encoding) {
    return isUtf16(encoding) || encoding.kind == FileEncoding::Kind::Utf8WithBom ||
           encoding.loneCarriageReturns;
}

std::optional<std::string> encodingNote(const FileEncoding& encoding) {
    const std::string saveAdvice(
        // TRANSLATORS: ANSI and UTF-8 without BOM are Notepad's names of encodings, and "File, Save
        // As, Encoding" its menu items: use those of Notepad in your language's Windows.
        tr("Save it as ANSI or as UTF-8 without BOM (in Notepad: File, Save As, Encoding)."));
    std::string note;
    switch (encoding.kind) {
    case FileEncoding::Kind::Utf16Little:
        return std::string(
                   encoding.utf16Mark
                       // TRANSLATORS: "Unicode" is what Notepad calls the encoding: use the
                       // name Notepad gives it in your language's Windows. NUL is the byte 0.
                       ? tr("The file is UTF-16 little-endian text with its byte-order mark (what "
                            "Notepad calls \"Unicode\"), which the plugin cannot read: it sees a "
                            "NUL byte beside every character, so no line is a setting it knows.")
                       // TRANSLATORS: "Unicode" is what Notepad calls the encoding: use the
                       // name Notepad gives it in your language's Windows. NUL is the byte 0.
                       : tr("The file is UTF-16 little-endian text (what Notepad calls "
                            "\"Unicode\"), which the plugin cannot read: it sees a NUL byte "
                            "beside every character, so no line is a setting it knows.")) +
               " " + saveAdvice;
    case FileEncoding::Kind::Utf16Big:
        return std::string(
                   encoding.utf16Mark
                       // TRANSLATORS: "Unicode big endian" is what Notepad calls the encoding:
                       // use the name Notepad gives it in your language's Windows.
                       ? tr("The file is UTF-16 big-endian text with its byte-order mark (what "
                            "Notepad calls \"Unicode big endian\"), which the plugin cannot "
                            "read: it sees a NUL byte beside every character, so no line is a "
                            "setting it knows.")
                       // TRANSLATORS: "Unicode big endian" is what Notepad calls the encoding:
                       // use the name Notepad gives it in your language's Windows.
                       : tr("The file is UTF-16 big-endian text (what Notepad calls \"Unicode "
                            "big endian\"), which the plugin cannot read: it sees a NUL byte "
                            "beside every character, so no line is a setting it knows.")) +
               " " + saveAdvice;
    case FileEncoding::Kind::Utf8WithBom:
        note = std::string(
                   // TRANSLATORS: BOM stands for byte-order mark: keep it as Notepad writes it in
                   // your language's Windows.
                   tr("The file is UTF-8 with a byte-order mark (BOM): three bytes "
                      "before the first line that the plugin reads as part of it.")) +
               " " + saveAdvice;
        break;
    case FileEncoding::Kind::NotUtf8:
        note = text::filled(
            // TRANSLATORS: {line} is a line's number and {text} its text. ANSI is what Windows
            // calls its code pages; \xNN shows a byte's value in hexadecimal: keep it as it is.
            tr("The file is not UTF-8 text: line {line} (\"{text}\") holds bytes of some other "
               "character set, likely a Windows code page (ANSI). The plugin reads bytes, so that "
               "is harmless in comments; names and values must be plain ASCII anyway. Bytes that "
               "are not UTF-8 are shown as \\xNN."),
            {{"line", std::to_string(encoding.firstOddLine)},
             {"text", text::terminalTextCut(encoding.firstOddLineText, quotedLineWidth, cutMark)}});
        break;
    case FileEncoding::Kind::Utf8:
        break;
    }
    if (encoding.loneCarriageReturns) {
        note += std::string(note.empty() ? "" : " ") +
                std::string(
                    // TRANSLATORS: CR and CR LF name the characters that end lines: keep them as
                    // they are.
                    tr("Its lines end with a carriage return alone (CR, as on old Macs), "
                       "but the plugin ends lines at line feeds only and reads them as "
                       "one. Save it with Windows line ends (CR LF), as Notepad does."));
    }
    return note.empty() ? std::nullopt : std::optional<std::string>(note);
}

} // namespace tolvane::check
