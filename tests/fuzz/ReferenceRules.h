#pragma once
// Straightforward restatements of the settings file rules, written independently of config/ so
// the fuzz targets can check the real reader against them: byte by byte, no shared helpers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

// The lines of a settings file: the text ends at the first Ctrl-Z, CR LF reads as LF, every LF
// ends a line, and what follows the last LF is the last line (empty after a final LF).
inline std::vector<std::string> fileLines(std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\x1A'; ++i) {
        const bool crBeforeLf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if (!crBeforeLf) {
            text += bytes[i];
        }
    }
    std::vector<std::string> lines{std::string{}};
    for (const char byte : text) {
        if (byte == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += byte;
        }
    }
    return lines;
}

// Pieces of the text between delimiters: a piece begins at every byte that follows the start or
// a delimiter, and runs until the next delimiter, which it consumes, or the end.
inline std::vector<std::string> pieces(std::string_view text, char delimiter) {
    std::vector<std::string> found;
    bool inPiece = false;
    for (const char byte : text) {
        if (!inPiece) {
            found.emplace_back();
            inPiece = true;
        }
        if (byte == delimiter) {
            inPiece = false;
        } else {
            found.back() += byte;
        }
    }
    return found;
}

// One or more bytes, every one of them '0' to '9'.
inline bool digitsOnly(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char byte : text) {
        if (std::string_view{"0123456789"}.find(byte) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// The value of a run of digits, or nothing when it exceeds what a setting holds (2147483647).
inline std::optional<std::int32_t> settingValue(std::string_view digits) {
    std::int64_t value = 0;
    for (const char digit : digits) {
        value = value * 10 + (digit - '0');
        if (value > INT32_MAX) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(value);
}

struct Assignment {
    std::string name;
    std::int32_t value = 0;
};

enum class LineKind { Ignored, Accepted, Rejected };

struct LineOutcome {
    LineKind kind = LineKind::Ignored;
    Assignment assignment; // for an accepted line
};

// What reading this line does: nothing (empty, comment or header), an assignment, or a
// rejection that the reader logs (wrong shape, not a number, too large a number).
inline LineOutcome lineOutcome(const std::string& line) {
    if (line.empty() || std::string_view{"/;[\\"}.find(line[0]) != std::string_view::npos) {
        return {};
    }
    const std::vector<std::string> parts = pieces(line, '=');
    if (parts.size() != 2 || !digitsOnly(parts[1])) {
        return {LineKind::Rejected, {}};
    }
    const std::optional<std::int32_t> value = settingValue(parts[1]);
    if (!value) {
        return {LineKind::Rejected, {}};
    }
    return {LineKind::Accepted, {parts[0], *value}};
}

} // namespace reference
