#include "FileBytes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tolvane {

namespace {

constexpr std::size_t readBlockBytes = 64 * 1024;

// The one reading, for a name as the plugin gives it or a path that may hold any character.
template <typename Name>
std::optional<std::string> readBytesOf(const Name& fileName) {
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
    // Whole blocks at a time, not byte by byte; reading on to the end, rather than trusting the
    // size, keeps a file that changes meanwhile from being cut or padded.
    std::string bytes;
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(fileName, sizeError);
    if (!sizeError) {
        bytes.reserve(static_cast<std::size_t>(size) + 1); // room for the read that meets the end
    }
    for (;;) {
        const std::size_t filled = bytes.size();
        bytes.resize(std::max(bytes.capacity(), filled + readBlockBytes));
        file.read(bytes.data() + filled, static_cast<std::streamsize>(bytes.size() - filled));
        bytes.resize(filled + static_cast<std::size_t>(file.gcount()));
        if (!file) {
            return bytes;
        }
    }
}

} // namespace

std::optional<std::string> readFileBytes(const char* fileName) {
    return readBytesOf(fileName);
}

std::optional<std::string> readFileBytes(const std::filesystem::path& file) {
    return readBytesOf(file);
}

} // namespace tolvane
