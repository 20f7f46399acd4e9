#pragma once
// The wall clock as the log stamps it: whole seconds, local time zone and daylight-saving rule.

#include <ctime>
#include <optional>

namespace tolvane {

// The current time in local broken-down form, or nothing when it cannot be determined. Provided
// by whoever links the log: the system's clock and time zone (LocalTime.cpp) in the plugin and
// its tests, the virtual calendar in the simulator.
std::optional<std::tm> localTimeNow();

// The stamp used when the local time cannot be determined: day 0 of January 1900, a date that
// no real line carries, so such lines stand out while their message is still kept.
inline constexpr std::tm unknownLocalTime{};

} // namespace tolvane
