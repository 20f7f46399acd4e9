#pragma once
// A local date and time as std::tm holds it, from the calendar's own numbers.

#include <ctime>

// The broken-down time of this date (month 1 to 12) and time of day.
inline std::tm brokenDown(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}
