#pragma once
// A scratch directory of the checker's own, so that what the plugin's code writes while the
// checker runs it (its log, a simulated run's files) never lands in a player's folder.

#include <filesystem>

namespace tolvane {

// A fresh directory under the system's temporary directory that is the current directory
// while the object lives; afterwards the earlier current directory is back and the directory
// is gone. Throws std::runtime_error (or a filesystem error) when none can be made.
class PrivateDirectory {
  public:
    PrivateDirectory();
    ~PrivateDirectory();
    PrivateDirectory(const PrivateDirectory&) = delete;
    PrivateDirectory& operator=(const PrivateDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

} // namespace tolvane
