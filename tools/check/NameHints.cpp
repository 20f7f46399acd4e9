#include "NameHints.h"

#include "PlainText.h"
#include "SettingsDefaults.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace tolvane {

namespace {

// Built-in settings that the store keeps but that nothing looks up.
constexpr std::array<std::string_view, 2> storedOnlyNames{"AutomaticallyTriggerHints", "UsePaths"};

// Names shorter than this get a suggestion only for a difference of case, names shorter than
// mediumName for one edit, longer ones for two.
constexpr std::size_t shortName = 4;
constexpr std::size_t mediumName = 7;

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
    // The classic table, three rows at a time: row[j] is the distance between the part of
    // `first` seen so far and the first j bytes of `second`; a swap looks two rows back.
    const auto same = [](char a, char b) { return lowerAscii(a) == lowerAscii(b); };
    std::vector<std::size_t> before(second.size() + 1);
    std::vector<std::size_t> above(second.size() + 1);
    std::vector<std::size_t> row(second.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= first.size(); ++i) {
        before.swap(above);
        above.swap(row);
        row[0] = i;
        for (std::size_t j = 1; j <= second.size(); ++j) {
            const bool equal = same(first[i - 1], second[j - 1]);
            row[j] = std::min({above[j] + 1, row[j - 1] + 1, above[j - 1] + (equal ? 0 : 1)});
            if (i > 1 && j > 1 && same(first[i - 1], second[j - 2]) &&
                same(first[i - 2], second[j - 1])) {
                row[j] = std::min(row[j], before[j - 2] + 1);
            }
        }
    }
    return row.back();
}

std::size_t allowedDistance(std::string_view name) {
    if (name.size() < shortName) {
        return 0;
    }
    return name.size() < mediumName ? 1 : 2;
}

std::optional<std::string_view> nearestKnownName(std::string_view name) {
    std::optional<std::string_view> nearest;
    std::size_t nearestDistance = allowedDistance(name);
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
