#include "NameDistance.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace tolvane {

namespace {

constexpr std::size_t smallestAllowedDistance = 2;

char lowerAscii(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

} // namespace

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

std::optional<std::string_view> nearestName(std::string_view name,
                                            std::span<const std::string_view> candidates) {
    std::optional<std::string_view> nearest;
    std::size_t nearestDistance = std::max(smallestAllowedDistance, name.size() / 2);
    for (const std::string_view candidate : candidates) {
        const std::size_t distance = nameDistance(name, candidate);
        if (distance < nearestDistance || (distance == nearestDistance && !nearest)) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace tolvane
