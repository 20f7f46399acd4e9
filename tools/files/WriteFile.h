#pragma once
// Writes a file of the tools: exactly the given bytes, the same on every system.

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace tolvane::files {

// Replaces the file's content with `content`. Throws std::filesystem::filesystem_error when it
// cannot be written.
inline void writeFileBytes(const std::filesystem::path& file, std::string_view content) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!stream.flush()) {
        throw std::filesystem::filesystem_error("cannot write", file,
                                                std::make_error_code(std::errc::io_error));
    }
}

} // namespace tolvane::files
