#pragma once
// The system clocks a plugin DLL may import, each with its replacement on the stand-in host's
// virtual time (see VirtualTime.h): the calendar clock, its local time and the tick count.

#include <span>
#include <string_view>

namespace tolvane::sim {

struct ClockImport {
    std::string_view library;
    std::string_view function;
    const void* replacement;
    std::string_view clock; // which clock it reads: every clock needs one redirected import
};

// Every import that reads one of the three clocks, as a mingw-w64 build imports them.
std::span<const ClockImport> clockImports();

// The three clocks, as ClockImport::clock names them.
inline constexpr std::string_view clockNames[] = {"calendar clock", "local time", "tick count"};

} // namespace tolvane::sim
