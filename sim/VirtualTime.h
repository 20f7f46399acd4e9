#pragma once
// The simulated machine's clocks, all derived from the stand-in host's virtual time: the
// calendar clock, its local time and the tick count. A run's clocks start at the scenario's
// start; the machine's own clocks and time zone are never read, so every run of a scenario sees
// the same times, natively and inside the Windows plugin alike.

#include "Scenario.h"

#include <cstdint>
#include <ctime>

namespace tolvane::sim {

class StandInHost;

// The simulated machine keeps its calendar clock in local time with no time-zone offset: the
// calendar clock reads the local date and time as if it were UTC, and local time is that same
// instant read back as UTC. Stopwatch and log stamps then agree whatever the real zone is.
struct CalendarTime {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const CalendarTime&, const CalendarTime&) = default;
};

// Seconds since 1970-01-01 00:00:00 of a date and time of the Gregorian calendar, no zone.
std::int64_t calendarSeconds(const CalendarTime& time);

// The broken-down form of calendarSeconds (with weekday and day of the year, no daylight
// saving), the inverse of calendarSeconds for every time from 1970 on.
std::tm brokenDownTime(std::int64_t seconds);

// Whether the date exists (February 29th only in leap years) and the time of day is valid.
bool isValidCalendarTime(const CalendarTime& time);

// The calendar clock at virtual time `now` of a run that started at `start`: whole seconds.
inline std::int64_t calendarSecondsAt(std::int64_t start, Millis now) {
    return start + (now >= 0 ? now / 1000 : (now - 999) / 1000);
}

// The simulated machine's clocks now, as the host's virtual time and world give them.
std::int64_t virtualCalendarSeconds(const StandInHost& host);
std::uint32_t virtualTickCount(const StandInHost& host);

} // namespace tolvane::sim
