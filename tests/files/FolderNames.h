#pragma once
// The names in a folder, sorted: what a test holds a folder to after the tools wrote into it.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

inline std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
