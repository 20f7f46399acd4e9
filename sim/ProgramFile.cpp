/*
 * Asks the operating system for the path of the running executable, on Windows through its module
 * file name and elsewhere through the /proc link, and derives the program's folder from that
 * answer.
 */
#include "ProgramFile.h"

#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tolvane::sim {

#ifdef _WIN32

std::optional<std::filesystem::path> programFile() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return std::nullopt;
        }
        // A name that was cut fills the whole buffer, so only a length below its size shows that
        // all of it is there.
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name);
        }
        // The name was cut to fit: try again with room for a longer one.
        name.resize(name.size() * 2);
    }
}

#else

std::optional<std::filesystem::path> programFile() {
    std::error_code failed;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) {
        return std::nullopt;
    }
    return program;
}

#endif

std::filesystem::path programFolder() {
    const std::optional<std::filesystem::path> program = programFile();
    return program ? program->parent_path() : std::filesystem::current_path();
}

} // namespace tolvane::sim
