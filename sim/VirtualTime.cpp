/*
 * Turns calendar dates into seconds since 1970 and back in integer arithmetic, and reads the
 * host's virtual time as a calendar clock and a tick count. Both directions count in years that
 * begin in March, so the leap day falls at the year's end and one formula gives the month starts.
 * Nothing is stored between calls.
 */
#include "VirtualTime.h"

#include "StandInHost.h"

namespace tolvane::sim {
namespace {

constexpr std::int64_t secondsPerDay = 86'400;
// Tick count at virtual time 0, as if the machine had been up for an hour.
constexpr std::uint32_t bootTicks = 3'600'000;

// Days since 1970-01-01 of a Gregorian date (H. Hinnant's days_from_civil).
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // March counts as month 0 and January as 10. For 1970-01-01 the year is already 1969, this
    // gives 1532 / 5 = 306, and the era and year add up to 719,468 days, so the function returns
    // 0.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

bool isLeapYear(std::int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(std::int64_t year, int month) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

} // namespace

std::int64_t calendarSeconds(const CalendarTime& time) {
    return daysFromCivil(time.year, time.month, time.day) * secondsPerDay + time.hour * 3600 +
           time.minute * 60 + time.second;
}

// The month must be tested before daysInMonth, which indexes its table with it unchecked.
bool isValidCalendarTime(const CalendarTime& time) {
    return time.month >= 1 && time.month <= 12 && time.day >= 1 &&
           time.day <= daysInMonth(time.year, time.month) && time.hour >= 0 && time.hour < 24 &&
           time.minute >= 0 && time.minute < 60 && time.second >= 0 && time.second < 60;
}

std::tm brokenDownTime(std::int64_t seconds) {
    // Integer division truncates towards zero, so negative times are shifted to round down: -1
    // gives day -1 and second 86,399.
    const std::int64_t days =
        (seconds >= 0 ? seconds : seconds - (secondsPerDay - 1)) / secondsPerDay;
    const std::int64_t secondOfDay = seconds - days * secondsPerDay;
    // H. Hinnant's civil_from_days.
    const std::int64_t shifted = days + 719'468;
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146'096) / 146'097;
    const std::int64_t dayOfEra = shifted - era * 146'097;
    // Takes out the leap days before dividing: day 1460, the leap day closing the era's first four
    // years, gives 1459 / 365 = 3, not 4.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153; // 0 is March
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    std::tm result{};
    result.tm_year = static_cast<int>(year - 1900);
    result.tm_mon = month - 1;
    result.tm_mday = day;
    result.tm_hour = static_cast<int>(secondOfDay / 3600);
    result.tm_min = static_cast<int>(secondOfDay % 3600 / 60);
    result.tm_sec = static_cast<int>(secondOfDay % 60);
    result.tm_yday = static_cast<int>(days - daysFromCivil(year, 1, 1));
    // The remainder is -6 to 6, so adding 11 keeps it positive before 1970 too: day -1 gives 10 %
    // 7 = 3, a Wednesday.
    result.tm_wday = static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    result.tm_isdst = 0;
    return result;
}

std::int64_t virtualCalendarSeconds(const StandInHost& host) {
    return calendarSecondsAt(host.calendarStart(), host.now());
}

// Unsigned arithmetic, so the count wraps to 0 after 2^32 milliseconds, as the system's own does.
std::uint32_t virtualTickCount(const StandInHost& host) {
    return bootTicks + static_cast<std::uint32_t>(host.now());
}

} // namespace tolvane::sim
