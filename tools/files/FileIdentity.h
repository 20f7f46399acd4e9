#pragma once
// What a name in a folder is, looked at without following a link, and which file it names: the
// questions a tool asks before it writes anything, so that it writes only where it means to.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tolvane::files {

// What lies at a name, a symbolic link itself and not the file it names.
enum class EntryKind {
    none,         // nothing (a dangling link is a link, not nothing)
    regularFile,  // a file of bytes
    symbolicLink, // a symbolic link (on Windows any reparse point: a link or a junction)
    folder,       // a folder
    other,        // a device, a FIFO, a socket
};

EntryKind entryKindOf(const std::filesystem::path& name);

// Which file a name reaches, links followed: equal for two names of the same file, however
// spelt (another case on Windows, `.` and `..`, a link, a hard link).
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file `name` reaches; none when it reaches nothing.
std::optional<FileIdentity> identityOf(const std::filesystem::path& name);

// Whether both names reach the same existing file.
bool sameFile(const std::filesystem::path& one, const std::filesystem::path& other);

// When `name` is a symbolic link to a file: the absolute path of the file it finally names. On
// Windows also a name whose final path differs from its own, as Wine shows a Unix link (a file,
// though it reaches another). None for anything else, and for a dangling link.
std::optional<std::filesystem::path> linkTarget(const std::filesystem::path& name);

// How many names (hard links) the file `name` reaches has; 0 when it cannot be told.
unsigned linkCount(const std::filesystem::path& name);

} // namespace tolvane::files
