#pragma once
// The stamp that opens each line of the plugin's log, read back.

#include <compare>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tolvane::check {

// A local date and time as the log writes it, in whole seconds; ordered by time.
struct LogStamp {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;   // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0; // 0 to 60: a leap second is written as the clock gives it

    friend auto operator<=>(const LogStamp&, const LogStamp&) = default;
};

// A line's stamp and where its message begins.
struct StampedLine {
    LogStamp stamp;
    std::size_t messageStart = 0;
};

// Reads the stamp at the start of a line exactly as the plugin writes it, "[d/m/yyyy h:m:s] "
// with plain decimal numbers, no leading zeros, a four-digit year and a date that exists; none
// for any other start of a line.
std::optional<StampedLine> readLogStamp(std::string_view line);

} // namespace tolvane::check
