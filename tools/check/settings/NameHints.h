#pragma once
// Which setting names the plugin reads, and the known name a misspelt one most likely meant.

#include "NameDistance.h"
#include "SettingsTable.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tolvane::check {

// Whether some part of the plugin looks this exact name up.
bool isReadSetting(std::string_view name);

// Whether this exact name is one of the built-in settings that are stored but read by nothing.
bool isStoredOnlySetting(std::string_view name);

// The built-in setting this name means without a doubt: spelt so but for the case of its
// letters and blanks inside it; none for any other name.
const BuiltInSetting* spelledSetting(std::string_view name);

// The built-in setting name nearest to this one by nameDistance, when it is within
// allowedDistance of the name; the earlier name in the built-in table wins a tie.
std::optional<std::string_view> nearestKnownName(std::string_view name);

} // namespace tolvane::check
