#pragma once
// How often a text stands in another, the overlapping ones counted too: what tests of written
// pages and charts count labels and elements with.

#include <cstddef>
#include <string_view>

inline std::size_t occurrences(std::string_view text, std::string_view what) {
    std::size_t found = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + 1)) {
        ++found;
    }
    return found;
}
