#include "Desktop.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>
#endif

namespace tolvane::check {

#ifdef _WIN32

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

bool ownsConsoleWindow() {
    return false;
}

bool openWithDefaultProgram(const std::filesystem::path&) {
    return false;
}

#endif

} // namespace tolvane::check
