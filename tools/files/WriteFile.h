#pragma once
// Writes a file of the tools: exactly the given bytes, the same on every system.

#include "WriteFailure.h"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace tolvane::files {

// Replaces the file's content with `content`. Throws std::filesystem::filesystem_error, with the
// system's reason (a full disk as no_space_on_device), when it cannot be written; what it wrote
// of a file it could open is then removed, so no cut file is left.
inline void writeFileBytes(const std::filesystem::path& file, std::string_view content) {
    clearWriteError();
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    if (!stream.is_open()) {
        throw std::filesystem::filesystem_error("cannot write", file, lastWriteError(file));
    }
    stream.write(content.data(), static_cast<std::streamsize>(content.size()));
    stream.flush();
    const std::error_code failure = stream ? std::error_code() : lastWriteError(file);
    stream.close();
    if (failure || !stream) {
        const std::error_code error = failure ? failure : lastWriteError(file);
        removePartialFile(file);
        throw std::filesystem::filesystem_error("cannot write", file, error);
    }
}

} // namespace tolvane::files
