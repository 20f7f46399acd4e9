#include "NameDistance.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace tolvane {

namespace {

// Names shorter than this get a suggestion only for a difference of case, names shorter than
// mediumName for one edit, longer ones for two.
constexpr std::size_t shortName = 4;
constexpr std::size_t mediumName = 7;

bool sameLetter(char first, char second) {
    const auto lower = [](char byte) {
        return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
    };
    return lower(first) == lower(second);
}

} // namespace

std::size_t nameDistance(std::string_view first, std::string_view second) {
    // The classic table, three rows at a time: row[j] is the distance between the part of
    // `first` seen so far and the first j bytes of `second`; a swap looks two rows back.
    std::vector<std::size_t> before(second.size() + 1);
    std::vector<std::size_t> above(second.size() + 1);
    std::vector<std::size_t> row(second.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= first.size(); ++i) {
        before.swap(above);
        above.swap(row);
        row[0] = i;
        for (std::size_t j = 1; j <= second.size(); ++j) {
            const bool equal = sameLetter(first[i - 1], second[j - 1]);
            row[j] = std::min({above[j] + 1, row[j - 1] + 1, above[j - 1] + (equal ? 0 : 1)});
            if (i > 1 && j > 1 && sameLetter(first[i - 1], second[j - 2]) &&
                sameLetter(first[i - 2], second[j - 1])) {
                row[j] = std::min(row[j], before[j - 2] + 1);
            }
        }
    }
    return row.back();
}

std::size_t nameDistanceWithin(std::string_view first, std::string_view second, std::size_t bound) {
    // The same table, with only the cells within `bound` of its diagonal: a cell further away
    // is further than `bound` by its distance from the diagonal alone. A row whose cells are all
    // over the bound ends the search: every later cell grows from one of them.
    const std::size_t over = bound + 1;
    const std::size_t apart =
        first.size() > second.size() ? first.size() - second.size() : second.size() - first.size();
    if (apart > bound) {
        return over;
    }
    std::vector<std::size_t> before(second.size() + 1, over);
    std::vector<std::size_t> above(second.size() + 1, over);
    std::vector<std::size_t> row(second.size() + 1, over);
    for (std::size_t j = 0; j <= std::min(second.size(), bound); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= first.size(); ++i) {
        before.swap(above);
        above.swap(row);
        std::ranges::fill(row, over);
        const std::size_t from = i > bound ? i - bound : 0;
        const std::size_t to = std::min(second.size(), i + bound);
        std::size_t least = over;
        if (from == 0) {
            row[0] = i;
            least = i;
        }
        for (std::size_t j = std::max<std::size_t>(from, 1); j <= to; ++j) {
            const bool equal = sameLetter(first[i - 1], second[j - 1]);
            std::size_t cell =
                std::min({above[j] + 1, row[j - 1] + 1, above[j - 1] + (equal ? 0 : 1)});
            if (i > 1 && j > 1 && sameLetter(first[i - 1], second[j - 2]) &&
                sameLetter(first[i - 2], second[j - 1])) {
                cell = std::min(cell, before[j - 2] + 1);
            }
            row[j] = std::min(cell, over);
            least = std::min(least, row[j]);
        }
        if (least > bound) {
            return over;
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

std::optional<std::string_view> nearestName(std::string_view name,
                                            std::span<const std::string_view> candidates) {
    std::optional<std::string_view> nearest;
    std::size_t nearestDistance = allowedDistance(name);
    for (const std::string_view candidate : candidates) {
        const std::size_t distance = nameDistanceWithin(name, candidate, nearestDistance);
        if (distance < nearestDistance || (distance == nearestDistance && !nearest)) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace tolvane
