#pragma once
// Which setting names the plugin reads, and the known name a misspelt one most likely meant.

#include <cstddef>
#include <optional>
#include <string_view>

namespace tolvane {

// Whether some part of the plugin looks this exact name up.
bool isReadSetting(std::string_view name);

// Whether this exact name is one of the built-in settings that are stored but read by nothing.
bool isStoredOnlySetting(std::string_view name);

// The fewest single-byte insertions, deletions, substitutions and swaps of two neighbouring
// bytes that turn one name into the other, ignoring the case of ASCII letters.
std::size_t nameDistance(std::string_view first, std::string_view second);

// How far a name may be from a known one to be taken for a misspelling of it: 0 (only a
// difference of case) for names of up to 3 bytes, 1 edit up to 6 bytes, 2 edits beyond.
std::size_t allowedDistance(std::string_view name);

// The built-in setting name nearest to this one by nameDistance, when it is within
// allowedDistance of the name; the earlier name in the built-in table wins a tie.
std::optional<std::string_view> nearestKnownName(std::string_view name);

} // namespace tolvane
