#pragma once
// The fuzz targets' own folder for the files their runs write: memory-backed where the system
// has it (a disk can take milliseconds to truncate and remove a file, which would slow a fuzzer
// a hundredfold), one per process so that fuzzers side by side never share a file, and removed
// when the process ends.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace tolvane::fuzz {

inline std::filesystem::path& fuzzDirectoryPath() {
    static std::filesystem::path path;
    return path;
}

inline void removeFuzzDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(fuzzDirectoryPath(), ignored);
}

// Makes the folder, named `prefix` and a random tag, once for the process, and returns it;
// aborts when none can be made.
inline const std::filesystem::path& makeFuzzDirectory(std::string_view prefix) {
    std::error_code ignored;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base = std::filesystem::is_directory(memory, ignored)
                                           ? memory
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    fuzzDirectoryPath() = pattern;
    std::atexit(removeFuzzDirectory);
    return fuzzDirectoryPath();
}

} // namespace tolvane::fuzz
