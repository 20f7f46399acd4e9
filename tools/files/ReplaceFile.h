#pragma once
// A player's file replaced with new content so that nothing is lost: the original is copied to a
// backup beside it first (a backup is never overwritten), the new content goes to a temporary
// file in the same folder and takes the original's place in one step, so that a crash leaves
// either the old file or the new one, never half of either. Whatever stops it leaves the original
// as it was, and no temporary file or fresh backup behind.

#include "FileError.h"

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace tolvane::files {

// Why a file was not replaced.
enum class ReplaceFailure {
    none,              // it was replaced
    fileUnreadable,    // the file is gone, or cannot be read
    fileChanged,       // its bytes are no longer those it had when read
    fileReadOnly,      // it is marked read-only
    fileInUse,         // another program holds it open and will not let it be replaced
    folderNotWritable, // its folder takes no new file
    diskFull,          // the disk has no room for the backup or the new content
    noBackupName,      // every backup name tried is taken already
    writeFailed,       // any other write, flush or replace failed
};

// What became of a replacement.
struct ReplaceOutcome {
    ReplaceFailure failure = ReplaceFailure::none;
    std::filesystem::path backup; // the copy of the original, when the file was replaced

    bool replaced() const { return failure == ReplaceFailure::none; }
};

// Replaces `file`'s content with `replacement`, as the header says, provided the file still holds
// exactly `bytesAsRead`: keeps the original as FILE.bak (or FILE.bak.2, .3, ... when that name is
// taken), flushed to disk before the file is replaced. Never throws for a failure of the file
// system: a failure is told in the outcome.
ReplaceOutcome replaceKeepingBackup(const std::filesystem::path& file, std::string_view bytesAsRead,
                                    std::string_view replacement);

// The name of the backup of `file` at the given attempt (1 or more): FILE.bak, then FILE.bak.2,
// FILE.bak.3, ...
std::filesystem::path backupPath(const std::filesystem::path& file, int attempt);

// How many backup names replaceKeepingBackup tries before it gives up with noBackupName.
inline constexpr int backupAttempts = 999;

// The backup that replaceKeepingBackup would keep of `file` now: the first of its names that
// nothing in the folder takes (the first name when every one is taken), so that a player can be
// told before a repair where the original will go.
std::filesystem::path nextBackupPath(const std::filesystem::path& file);

// The step of a replacement during which a call to the file system failed.
enum class ReplaceStep {
    readOriginal,  // reading the file again to compare it with what was read
    makeBackup,    // creating, writing and flushing the backup
    makeTemporary, // creating, writing and flushing the temporary file with the new content
    replace,       // putting the temporary file in the original's place
};

// The failure to report when `error` happened during `step`.
ReplaceFailure failureOf(ReplaceStep step, FileError error);

} // namespace tolvane::files
