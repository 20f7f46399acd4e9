#pragma once
// The wall clock as the log stamps it: whole seconds, local time zone and daylight-saving rule.

#include <ctime>
#include <optional>

namespace tolvane {

// The current time in local broken-down form, or nothing when it cannot be determined.
std::optional<std::tm> localTimeNow();

// The stamp used when the local time cannot be determined: day 0 of January 1900, a date that
// no real line carries, so such lines stand out while their message is still kept.
inline constexpr std::tm unknownLocalTime{};

} // namespace tolvane
