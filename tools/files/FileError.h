#pragma once
// What went wrong in one call to the file system, told the same on every system: the one word
// the system calls (SystemFile) and the decisions about them (ReplaceFile) share.

namespace tolvane::files {

// What went wrong in one call to the file system, the same on every system.
enum class FileError {
    accessDenied, // no permission (on Windows also: a read-only file, or one held open)
    noSpace,      // no room on the disk, or the user's quota is spent
    readOnlyDisk, // the disk or share takes no writes at all
    inUse,        // another program holds the file (Windows sharing rules)
    exists,       // the name is taken
    notFound,     // the file or a folder on its path is missing
    other,
};

} // namespace tolvane::files
