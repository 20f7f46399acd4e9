#include "WorkerProcess.h"

#include "ShellWord.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif

namespace tolvane::explore {

namespace {

#ifdef _WIN32

// cmd.exe, which _wpopen hands the line to, takes off the first and the last quote of a line
// that holds more than two; an extra pair around the whole keeps each word's own.
std::wstring commandLine(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments) {
    std::wstring line = L"\"\"" + program.wstring() + L"\"";
    for (const std::string& argument : arguments) {
        line += L" \"" + std::filesystem::path(argument).wstring() + L"\"";
    }
    return line + L"\"";
}

std::FILE* openPipe(const std::filesystem::path& program,
                    const std::vector<std::string>& arguments) {
    return _wpopen(commandLine(program, arguments).c_str(), L"r");
}

int closePipe(std::FILE* pipe) {
    return _pclose(pipe);
}

#else

std::FILE* openPipe(const std::filesystem::path& program,
                    const std::vector<std::string>& arguments) {
    std::string line = "exec " + text::shellQuoted(program.string());
    for (const std::string& argument : arguments) {
        line += " " + text::shellQuoted(argument);
    }
    return popen(line.c_str(), "r");
}

// The exit code, or 128 plus the signal that ended the worker, as a shell reports it.
int closePipe(std::FILE* pipe) {
    const int status = pclose(pipe);
    if (status == -1) {
        return status;
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

#endif

} // namespace

WorkerProcess::WorkerProcess(const std::filesystem::path& program,
                             const std::vector<std::string>& arguments)
    : pipe_(openPipe(program, arguments)) {
    if (pipe_ == nullptr) {
        throw std::runtime_error("cannot start " + program.string());
    }
}

WorkerProcess::~WorkerProcess() {
    finish();
}

std::optional<std::string> WorkerProcess::readLine() {
    if (pipe_ == nullptr) {
        return std::nullopt;
    }
    std::string line;
    for (int c = std::fgetc(pipe_); c != EOF; c = std::fgetc(pipe_)) {
        if (c == '\n') {
            return line;
        }
        if (c != '\r') {
            line += static_cast<char>(c);
        }
    }
    if (line.empty()) {
        return std::nullopt;
    }
    return line;
}

int WorkerProcess::finish() {
    if (pipe_ == nullptr) {
        return 0;
    }
    const int status = closePipe(pipe_);
    pipe_ = nullptr;
    return status;
}

} // namespace tolvane::explore
