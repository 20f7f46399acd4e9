#include "Desktop.h"

#include <iostream>
#include <streambuf>
#include <string>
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

namespace {

// A console's input read as UTF-16 (ReadConsoleW, which knows no code page) and given as UTF-8.
class ConsoleInput : public std::streambuf {
  public:
    explicit ConsoleInput(HANDLE console) : console_(console) {}

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        wchar_t typed[256];
        DWORD count = 0;
        if (ReadConsoleW(console_, typed, 256, &count, nullptr) == 0 || count == 0) {
            return traits_type::eof(); // the input ended, or the window was closed
        }
        const int size = WideCharToMultiByte(CP_UTF8, 0, typed, static_cast<int>(count), nullptr, 0,
                                             nullptr, nullptr);
        text_.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, typed, static_cast<int>(count), text_.data(), size, nullptr,
                            nullptr);
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return text_.empty() ? traits_type::eof() : traits_type::to_int_type(*gptr());
    }

  private:
    HANDLE console_;
    std::string text_;
};

} // namespace

std::istream& typedInput() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(input, &mode) == 0) {
        return std::cin;
    }
    static ConsoleInput console(input);
    static std::istream typed(&console);
    return typed;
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

std::istream& typedInput() {
    return std::cin;
}

bool openWithDefaultProgram(const std::filesystem::path&) {
    return false;
}

#endif

} // namespace tolvane::check
