#include "FileBytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tolvane {

std::optional<std::string> readFileBytes(const char* fileName) {
    // Some systems open a directory as if it were a file and only fail on reading; treat it
    // as unopenable everywhere, so every target reports it the same way.
    std::error_code ignored;
    if (std::filesystem::is_directory(fileName, ignored)) {
        return std::nullopt;
    }
    std::ifstream file(fileName, std::ios::in | std::ios::binary);
    if (!file.is_open()) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace tolvane
