#pragma once
// The few calls to the system's files that a safe replacement needs, each telling its failure as
// a FileError: POSIX calls on Linux, the Windows API on Windows (where a read-only file is an
// attribute and a file another program holds open may refuse to be replaced).

#include "FileError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::files {

// Every byte of a file, or why it could not be read.
struct FileBytes {
    std::string bytes;
    std::optional<FileError> error;
};

// Reads the whole of `file` in binary.
FileBytes readWholeFile(const std::filesystem::path& file);

// Whether `file` is marked read-only: on Windows its read-only attribute; on Linux its owner may
// not write it, or this process may not (the permission bits count even for root, whom the
// system lets write anything). A file on a read-only disk is not marked so: the disk refuses.
bool markedReadOnly(const std::filesystem::path& file);

// Creates `file`, which must not exist yet (FileError::exists when it does; a dangling link
// takes the name too), holding exactly `content`, flushed to the disk and closed; on Linux with
// the permissions of `permissionsOf` (and, run as root, its owner), or without one those a new
// file gets. Removes what it created when any step fails. Returns nothing when done.
std::optional<FileError> writeNewFile(const std::filesystem::path& file, std::string_view content,
                                      const std::optional<std::filesystem::path>& permissionsOf);

// Puts `from` in the place of `to` (which may exist) in one step that a crash cannot leave half
// done, and flushes the change to the disk. Returns nothing when done.
std::optional<FileError> moveReplacing(const std::filesystem::path& from,
                                       const std::filesystem::path& to);

// How a swap went: done (where the original lies now), failed (why), or neither when the
// system cannot swap files there.
struct Swap {
    std::optional<std::filesystem::path> originalAt;
    std::optional<FileError> error;
};

// Puts `replacement` in the place of `file` in one step and keeps what was there: on Linux the
// two swap names (renameat2 with RENAME_EXCHANGE), so that the original lies where the
// replacement was; on Windows through ReplaceFileW, which moves the original to `spare` (a
// name not taken). The change is flushed to the disk.
Swap swapIn(const std::filesystem::path& replacement, const std::filesystem::path& file,
            const std::filesystem::path& spare);

// Undoes swapIn: the original, at `originalAt`, takes its name `file` again. Then, on Linux,
// `originalAt` holds the replacement; on Windows it is gone.
std::optional<FileError> swapBack(const std::filesystem::path& originalAt,
                                  const std::filesystem::path& file);

// Removes `file` when it exists; a failure is ignored (there is nothing more to do about it).
void removeQuietly(const std::filesystem::path& file);

} // namespace tolvane::files
