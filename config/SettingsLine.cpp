/*
 * Turns one line of text into a description of its effect, and separately carries that effect out.
 * The reading half is free of side effects: a line passes the comment test, the cut at '=', the
 * digit test and the conversion in that order, and the first one that stops it decides the result.
 * Only parseSettingsLine goes on to the store or the log, so other callers can ask about a line
 * without changing anything.
 */
#include "SettingsLine.h"

#include "LogFile.h"
#include "SettingsStore.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

namespace tolvane {

namespace {

// Looks at the first byte alone: " ;x" with a leading space is no comment and ends as a format
// rejection.
bool isCommentOrHeader(char first) {
    return first == '/' || first == ';' || first == '[' || first == '\\';
}

// The value of a run of decimal digits, or nothing when it does not fit a setting.
std::optional<std::int32_t> decimalValue(std::string_view digits) {
    std::int32_t value = 0;
    // Leading zeros are fine ("007" is 7), while 2147483648 is one past the largest int32 and
    // yields an error.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

SettingsLineReading rejection(SettingsLineReading::Effect effect, std::string_view line,
                              std::string_view reason) {
    SettingsLineReading reading;
    reading.effect = effect;
    reading.logText.reserve(rejectedLineOpening.size() + line.size() + reason.size());
    reading.logText.append(rejectedLineOpening).append(line).append(reason);
    return reading;
}

SettingsLineReading formatRejection(std::string_view line) {
    return rejection(SettingsLineReading::Effect::RejectedFormat, line, formatRejectionEnding);
}

SettingsLineReading numberRejection(std::string_view line) {
    return rejection(SettingsLineReading::Effect::RejectedNumber, line, numberRejectionEnding);
}

} // namespace

bool isRejected(const SettingsLineReading& reading) {
    return reading.effect == SettingsLineReading::Effect::RejectedFormat ||
           reading.effect == SettingsLineReading::Effect::RejectedNumber;
}

SettingsLineReading readSettingsLine(std::string_view line) {
    if (line.empty() || isCommentOrHeader(line.front())) {
        return {};
    }
    std::vector<std::string> pieces = splitString(line, '=');
    // "a=" gives one piece and "a=1=2" three, so both are format rejections.
    if (pieces.size() != 2) {
        return formatRejection(line);
    }
    // Must come before the conversion, since from_chars would accept the minus sign of "-5". A
    // space or carriage return in the value also rejects the line.
    if (!isAllDigits(pieces[1])) {
        return numberRejection(line);
    }
    // Digits beyond what a setting can hold are no number the store can take; the name keeps
    // the value it had.
    const std::optional<std::int32_t> value = decimalValue(pieces[1]);
    if (!value) {
        return numberRejection(line);
    }
    SettingsLineReading reading;
    reading.effect = SettingsLineReading::Effect::Assigns;
    reading.name = std::move(pieces[0]);
    reading.value = *value;
    return reading;
}

void parseSettingsLine(const std::string& line) {
    SettingsLineReading reading = readSettingsLine(line);
    if (reading.effect == SettingsLineReading::Effect::Assigns) {
        assignSetting(reading.name, reading.value);
    } else if (isRejected(reading)) {
        logMessage(std::move(reading.logText));
    }
}

std::vector<std::string> splitString(std::string_view text, char delimiter) {
    std::vector<std::string> pieces;
    if (text.empty()) {
        return pieces;
    }
    // One allocation for the list: at most one piece more than there are delimiters.
    pieces.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), delimiter)) + 1);
    while (!text.empty()) {
        const std::size_t end = text.find(delimiter);
        // When no delimiter is left, end is npos and substr takes the whole rest. "a==b" gives
        // "a", "" and "b".
        pieces.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return pieces;
}

bool isAllDigits(std::string_view text) {
    // Reached by "a==", whose second piece is empty; the loop below would let it pass as digits.
    if (text.empty()) {
        return false;
    }
    for (const char byte : text) {
        if (byte < '0' || byte > '9') {
            return false;
        }
    }
    return true;
}

} // namespace tolvane
