// The C library's _time64 and _localtime64 (std::time and, through mingw-w64's localtime_s,
// the local time) and the system's GetTickCount, answered from the virtual clocks.
#include "ClockImports.h"

#include "StandInHost.h"
#include "VirtualTime.h"

#include <cerrno>
#include <cstdint>
#include <ctime>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace tolvane::sim {
namespace {

std::int64_t calendarNow() {
    return virtualCalendarSeconds(StandInHost::instance());
}

std::int64_t __cdecl virtualTime64(std::int64_t* stored) {
    const std::int64_t now = calendarNow();
    if (stored != nullptr) {
        *stored = now;
    }
    return now;
}

// The C library refuses times before 1970; so does the simulated machine.
std::tm* __cdecl virtualLocalTime64(const std::int64_t* time) {
    static std::tm converted{};
    if (time == nullptr || *time < 0) {
        return nullptr;
    }
    converted = brokenDownTime(*time);
    return &converted;
}

int __cdecl virtualLocalTime64Safe(std::tm* converted, const std::int64_t* time) {
    if (converted == nullptr) {
        return EINVAL;
    }
    if (time == nullptr || *time < 0) {
        *converted = std::tm{};
        return EINVAL;
    }
    *converted = brokenDownTime(*time);
    return 0;
}

DWORD WINAPI virtualGetTickCount() {
    return virtualTickCount(StandInHost::instance());
}

const ClockImport imports[] = {
    {"msvcrt.dll", "_time64", reinterpret_cast<const void*>(&virtualTime64), clockNames[0]},
    {"msvcrt.dll", "_localtime64", reinterpret_cast<const void*>(&virtualLocalTime64),
     clockNames[1]},
    {"msvcrt.dll", "_localtime64_s", reinterpret_cast<const void*>(&virtualLocalTime64Safe),
     clockNames[1]},
    {"KERNEL32.dll", "GetTickCount", reinterpret_cast<const void*>(&virtualGetTickCount),
     clockNames[2]},
};

} // namespace

std::span<const ClockImport> clockImports() {
    return imports;
}

} // namespace tolvane::sim
