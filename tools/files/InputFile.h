#pragma once
// A file the tools take as input (a settings file, a scenario), read whole or refused with the
// reason: only a regular file, judged on the handle opened (so a name swapped meanwhile cannot
// slip a device in), opened without waiting on a pipe, and no larger than its bound, judged by
// its size before a byte is read and again while reading (a file may grow meanwhile).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tolvane::files {

// The largest settings file the tools read: the players' files are a few hundred bytes, and a
// larger one is no settings file.
inline constexpr std::uintmax_t settingsFileMaxBytes = std::uintmax_t{64} * 1024 * 1024;

// The largest scenario the simulator reads: its longest shipped scenario is a few kilobytes.
inline constexpr std::uintmax_t scenarioFileMaxBytes = std::uintmax_t{64} * 1024 * 1024;

// Why an input file was not read.
enum class InputRefusal {
    missing,      // no file of that name (or a folder on its path is missing)
    folder,       // the name is a folder's
    noPermission, // this user may not read it
    device,       // a device (/dev/zero, COM1, NUL), which may give bytes without end
    pipe,         // a pipe (FIFO) or socket, which may wait for ever for a writer
    tooLarge,     // larger than the bound the caller gave
    nameTooLong,  // the name, or a part of it, is longer than the system takes
    badName,      // the system takes no such name (Windows: "a?b", "a|b")
    inUse,        // another program holds it and shares no reading (Windows)
    readFailed,   // the disk failed while reading (an input/output error)
};

// Every byte of an input file, or why it was not read (then `bytes` is empty).
struct InputFile {
    std::string bytes;
    std::optional<InputRefusal> refusal;
};

// Reads all of `file` when it is a regular file of at most `maxBytes` bytes.
InputFile readInputFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

// The bound in the words a message uses: "64 MB" for whole megabytes, else "N bytes".
std::string sizeBoundText(std::uintmax_t maxBytes);

// Why the file was not read, in plain English, as the end of a sentence such as "cannot read
// the settings file X: ...": "there is no such file". For tooLarge it names `maxBytes`.
std::string refusalReason(InputRefusal refusal, std::uintmax_t maxBytes);

} // namespace tolvane::files
