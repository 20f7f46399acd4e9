#pragma once
// How far apart two names are, for pointing a misspelt name at the one it most likely meant.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace tolvane {

// The fewest single-byte insertions, deletions and substitutions that turn one name into the
// other, ignoring the case of ASCII letters.
std::size_t nameDistance(std::string_view first, std::string_view second);

// The candidate nearest to `name` by nameDistance, when it is near enough to be a likely
// misspelling (at most half the name's length away, and never more than 2 for short names); the
// earlier candidate wins a tie.
std::optional<std::string_view> nearestName(std::string_view name,
                                            std::span<const std::string_view> candidates);

} // namespace tolvane
