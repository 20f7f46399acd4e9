#pragma once
// A file a tool makes for people to read (the checker's report page) written so that a failure
// leaves no part of it: to a temporary file beside it, which then takes its name in one step. It
// takes the place of a regular file only, or of nothing, and never writes through a link.

#include <filesystem>
#include <string_view>

namespace tolvane::files {

// Why the file was not written.
enum class OneStepFailure {
    none,              // it was written
    isLink,            // the name is a symbolic link: neither it nor what it names is touched
    notAFile,          // the name is a folder, a device or anything but a regular file
    inUse,             // another program holds the file there and will not let it be replaced
    folderNotWritable, // the folder takes no new file
    diskFull,          // the disk has no room for it
    writeFailed,       // any other write, flush or rename failed
};

// Writes exactly `content` as `file`, as the header says; first removes the temporary files
// earlier runs left beside it (removeLeftovers). A new file gets the permissions new files get.
OneStepFailure writeInOneStep(const std::filesystem::path& file, std::string_view content);

} // namespace tolvane::files
