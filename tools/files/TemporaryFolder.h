#pragma once
// A fresh folder of a program's own under the system's temporary folder, the current directory
// while the object lives (the plugin names its files relative to it), so that what the plugin's
// code writes never lands in a player's folder nor in another run's. Afterwards the earlier
// current directory is back and the folder is gone.

#include "WorkingDirectory.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::files {

class TemporaryFolder {
  public:
    // Makes the folder, named `prefix` and a random tag, and enters it. Throws
    // std::runtime_error (or a filesystem error) when none can be made.
    explicit TemporaryFolder(std::string_view prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Replaces the content of the file of this name in the folder with exactly these bytes.
    // Throws std::filesystem::filesystem_error when it cannot be written.
    void write(const std::string& name, std::string_view bytes) const;

  private:
    std::filesystem::path path_;
    std::optional<WorkingDirectory> inside_;
};

} // namespace tolvane::files
