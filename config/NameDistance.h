#pragma once
// How far apart two names are, for pointing a misspelt name at the one it most likely meant.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace tolvane {

// The fewest single-byte insertions, deletions, substitutions and swaps of two neighbouring
// bytes that turn one name into the other, ignoring the case of ASCII letters.
std::size_t nameDistance(std::string_view first, std::string_view second);

// nameDistance(first, second) when it is at most `bound`, and bound + 1 when it is more: found
// in time that grows with the names' length times the bound, not with the product of the two
// lengths.
std::size_t nameDistanceWithin(std::string_view first, std::string_view second, std::size_t bound);

// How far a name may be from a known one to be taken for a misspelling of it: 0 (only a
// difference of case) for names of up to 3 bytes, 1 edit up to 6 bytes, 2 edits beyond.
std::size_t allowedDistance(std::string_view name);

// The candidate nearest to `name` by nameDistance, when it is within allowedDistance of the
// name; the earlier candidate wins a tie.
std::optional<std::string_view> nearestName(std::string_view name,
                                            std::span<const std::string_view> candidates);

} // namespace tolvane
