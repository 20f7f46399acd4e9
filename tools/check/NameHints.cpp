#include "NameHints.h"

#include "SettingsDefaults.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace tolvane {

namespace {

// Built-in settings that the store keeps but that nothing looks up.
constexpr std::array<std::string_view, 2> storedOnlyNames{"AutomaticallyTriggerHints", "UsePaths"};

constexpr std::size_t smallestAllowedDistance = 2;

char lowerAscii(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

bool isBuiltIn(std::string_view name) {
    return std::ranges::any_of(SettingsDefaults,
                               [&](const DefaultSetting& setting) { return setting.name == name; });
}

} // namespace

bool isStoredOnlySetting(std::string_view name) {
    return std::ranges::find(storedOnlyNames, name) != storedOnlyNames.end();
}

bool isReadSetting(std::string_view name) {
    return isBuiltIn(name) && !isStoredOnlySetting(name);
}

std::size_t nameDistance(std::string_view first, std::string_view second) {
    // One row of the classic table at a time: row[j] is the distance between the part of
    // `first` seen so far and the first j bytes of `second`.
    std::vector<std::size_t> row(second.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= first.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= second.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = lowerAscii(first[i - 1]) == lowerAscii(second[j - 1]);
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

std::optional<std::string_view> nearestKnownName(std::string_view name) {
    std::optional<std::string_view> nearest;
    std::size_t nearestDistance = std::max(smallestAllowedDistance, name.size() / 2);
    for (const DefaultSetting& setting : SettingsDefaults) {
        const std::size_t distance = nameDistance(name, setting.name);
        if (distance < nearestDistance || (distance == nearestDistance && !nearest)) {
            nearest = setting.name;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace tolvane
