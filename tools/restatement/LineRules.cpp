/*
 * Cuts a settings file into lines and judges each line by itself. A line goes through pieces,
 * digitsOnly and settingValue in that order, and the first step it fails settles the kind of
 * rejection. No state is kept between calls.
 */
#include "LineRules.h"

namespace tolvane::restatement {

namespace {

constexpr char endOfText = '\x1A';
constexpr std::string_view ignoredFirstBytes = "/;[\\";
constexpr std::string_view decimalDigits = "0123456789";
constexpr std::int64_t largestSetting = 2147483647;

} // namespace

std::vector<std::string> fileLines(std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != endOfText; ++i) {
        // A CR is dropped only with an LF right behind it; a lone CR, or one that ends the bytes,
        // stays in its line. CR CR LF leaves one CR.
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

std::vector<std::string> pieces(std::string_view text, char delimiter) {
    std::vector<std::string> found;
    bool inPiece = false;
    for (const char byte : text) {
        // A piece opens only when a byte arrives, so "a=" yields one piece, "=5" an empty one and
        // "5", and "a=5=" the same two as "a=5".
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

bool digitsOnly(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char byte : text) {
        if (decimalDigits.find(byte) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

std::optional<std::int32_t> settingValue(std::string_view digits) {
    std::int64_t value = 0;
    for (const char digit : digits) {
        value = value * 10 + (digit - '0');
        // Testing after each digit keeps the value far inside 64 bits, however long the run.
        if (value > largestSetting) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(value);
}

LineReading readLine(const std::string& line) {
    using Effect = LineReading::Effect;
    if (line.empty() || ignoredFirstBytes.find(line[0]) != std::string_view::npos) {
        return {};
    }
    const std::vector<std::string> parts = pieces(line, '=');
    if (parts.size() != 2) {
        return {Effect::RejectedFormat, {}, 0};
    }
    // Must come before settingValue, which subtracts '0' from whatever it gets. "a==" ends here:
    // two pieces, the second empty.
    if (!digitsOnly(parts[1])) {
        return {Effect::RejectedNumber, {}, 0};
    }
    const std::optional<std::int32_t> value = settingValue(parts[1]);
    if (!value) {
        return {Effect::RejectedNumber, {}, 0};
    }
    return {Effect::Assigns, parts[0], *value};
}

} // namespace tolvane::restatement
