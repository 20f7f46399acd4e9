#pragma once
// The files the report page never takes the place of: the settings file checked, its backups
// and the plugin's own files, whatever the name the page is given (another spelling, a link, a
// hard link to one of them).

#include <filesystem>
#include <optional>
#include <vector>

namespace tolvane::check {

struct KeptFiles {
    std::optional<std::filesystem::path> settings; // the settings file checked, when there is one
    std::vector<std::filesystem::path> folders;    // where the plugin's files lie: the game folder
    std::optional<std::filesystem::path> program;  // the checker's own program file
};

// Whether `name` is that of a backup of a file named `fileName`: fileName.bak, fileName.bak.N.
bool isBackupName(const std::filesystem::path& fileName, const std::filesystem::path& name);

// The kept file that a page written as `page` would take the place of: `page` itself when its
// name is that of a plugin's file, of the settings file or of a backup of it (in any case, as
// Windows matches names), or the kept file it is, when it exists; none when the page may go
// there.
std::optional<std::filesystem::path> keptFileAt(const std::filesystem::path& page,
                                                const KeptFiles& kept);

} // namespace tolvane::check
