#pragma once
// A player's file replaced with new content so that nothing is lost: the original is copied to a
// backup beside it first (a backup is never overwritten), the new content goes to a temporary
// file in the same folder and takes the original's place in one step, so that a crash leaves
// either the old file or the new one, never half of either. Whatever stops it leaves the original
// as it was, and no temporary file or fresh backup behind.
//
// A symbolic link stays a link: the file it names is repaired, its backup beside it. A file with
// other names (hard links, as mod managers deploy files) keeps them: it is written in place,
// after its backup, flushed and read back. The file is held (HeldFile) from the first look to the
// end, so that two repairs of one file take turns; an edit another program saves in the last
// moment is kept (the swap is undone when what it took out is not what was read).

#include "FileError.h"

#include <cstddef>
#include <filesystem>
#include <functional>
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
    diskReadOnly,      // the disk or share it is on takes no writes at all
    diskFull,          // the disk has no room for the backup or the new content
    noBackupName,      // every backup name tried is taken already
    writeFailed,       // any other write, flush or replace failed
};

// What became of a replacement.
struct ReplaceOutcome {
    ReplaceFailure failure = ReplaceFailure::none;
    std::filesystem::path backup;   // the copy of the original, when the file was replaced
    std::filesystem::path repaired; // the file whose bytes were replaced: the one named, or the
                                    // file its symbolic link names
    bool inPlace = false;           // written in place, as the file has other names

    bool replaced() const { return failure == ReplaceFailure::none; }
};

// Called after the last look at the file, just before the replacement puts the new content in
// place: the moment at which a test lets another program change the file.
using LastMoment = std::function<void()>;

// Replaces `file`'s content with `replacement`, as the header says, provided the file still holds
// exactly `bytesAsRead`: keeps the original as FILE.bak (or FILE.bak.2, .3, ... when that name is
// taken), flushed to disk before the file is replaced. First removes the temporary files earlier
// runs left beside the file (removeLeftovers). Never throws for a failure of the file system: a
// failure is told in the outcome.
ReplaceOutcome replaceKeepingBackup(const std::filesystem::path& file, std::string_view bytesAsRead,
                                    std::string_view replacement,
                                    const LastMoment& atLastMoment = {});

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
    writeInPlace,  // writing the new content into the file itself (a file with other names)
};

// The failure to report when `error` happened during `step`.
ReplaceFailure failureOf(ReplaceStep step, FileError error);

} // namespace tolvane::files
