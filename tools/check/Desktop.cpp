#include "Desktop.h"

#include <istream>
#include <ostream>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>
#endif

namespace tolvane {

#ifdef _WIN32

std::filesystem::path programFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            return std::filesystem::current_path();
        }
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);
    }
}

bool ownsConsoleWindow() {
    // A console that a double-click made holds this process alone; one that a command prompt
    // shares holds the prompt too. Output sent elsewhere shows nobody anything to wait for.
    DWORD processes[2] = {};
    if (GetConsoleProcessList(processes, 2) != 1) {
        return false;
    }
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0 &&
           GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

bool openWithDefaultProgram(const std::filesystem::path& file) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32; // smaller values are error codes
}

#else

std::filesystem::path programFolder() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::current_path() : program.parent_path();
}

bool ownsConsoleWindow() {
    return false;
}

bool openWithDefaultProgram(const std::filesystem::path&) {
    return false;
}

#endif

void waitForEnter(std::istream& in, std::ostream& out) {
    out << "\nPress Enter to close this window." << std::flush;
    std::string line;
    std::getline(in, line);
}

} // namespace tolvane
