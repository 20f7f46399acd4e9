#pragma once
// The error of the system call that failed last in this thread, as a FileError; shared by the
// files of this folder that call the system.

#include "FileError.h"

#include <filesystem>

namespace tolvane::files {

FileError lastFileError();

#ifndef _WIN32
// Flushes the list of names of the folder that holds `file` to the disk, so that a file made or
// renamed in it is still there after a crash. Some file systems cannot; then there is nothing
// more to do.
void syncFolderOf(const std::filesystem::path& file);
#endif

} // namespace tolvane::files
