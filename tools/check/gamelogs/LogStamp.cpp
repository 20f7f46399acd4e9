/*
 * Parses the bracketed date and time at the front of a log line, strictly, and tells where the
 * message after it starts. One position moves from number to number, each checked for its digits
 * and the character that closes it; the ranges are checked once all six are read. A failure at any
 * point gives none, not a partial stamp.
 */
#include "LogStamp.h"

namespace tolvane::check {

namespace {

// Reads a plain decimal number of `minDigits` to `maxDigits` digits, without a leading zero
// unless it is 0 itself, that ends at `end`; moves `at` past the number and the end.
std::optional<int> number(std::string_view line, std::size_t& at, std::size_t minDigits,
                          std::size_t maxDigits, char end) {
    const std::size_t start = at;
    int value = 0;
    // Stops after maxDigits: in "123/" with a limit of 2, the 3 stands where the slash is expected
    // and the number is refused.
    while (at < line.size() && line[at] >= '0' && line[at] <= '9' && at - start < maxDigits) {
        value = value * 10 + (line[at] - '0');
        ++at;
    }
    const std::size_t digits = at - start;
    if (digits < minDigits || (digits > 1 && line[start] == '0')) {
        return std::nullopt;
    }
    if (at >= line.size() || line[at] != end) {
        return std::nullopt;
    }
    ++at;
    return value;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

constexpr int lastHour = 23;
constexpr int lastMinute = 59;
constexpr int lastSecond = 60;
constexpr int lastMonth = 12;

} // namespace

std::optional<StampedLine> readLogStamp(std::string_view line) {
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    std::size_t at = 1;
    const std::optional<int> day = number(line, at, 1, 2, '/');
    const std::optional<int> month = day ? number(line, at, 1, 2, '/') : std::nullopt;
    const std::optional<int> year = month ? number(line, at, 4, 4, ' ') : std::nullopt;
    const std::optional<int> hour = year ? number(line, at, 1, 2, ':') : std::nullopt;
    const std::optional<int> minute = hour ? number(line, at, 1, 2, ':') : std::nullopt;
    const std::optional<int> second = minute ? number(line, at, 1, 2, ']') : std::nullopt;
    if (!second || at >= line.size() || line[at] != ' ') {
        return std::nullopt;
    }
    // The month is checked before the day, because daysInMonth indexes its table with month - 1
    // and would read outside it for 0 or 13.
    if (*month < 1 || *month > lastMonth || *day < 1 || *day > daysInMonth(*year, *month) ||
        *hour > lastHour || *minute > lastMinute || *second > lastSecond) {
        return std::nullopt;
    }
    // For "[5/3/2024 7:8:9] x", `at` is on the space at 16, so the message starts at 17.
    return StampedLine{{*year, *month, *day, *hour, *minute, *second}, at + 1};
}

} // namespace tolvane::check
