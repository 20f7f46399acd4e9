#pragma once
// The plugin names its files relative to the current directory, so a run of it happens inside
// the run's own folder: this makes `directory` the current directory while the object lives and
// restores the earlier one afterwards, also when the run ends with an exception.

#include <filesystem>
#include <system_error>

namespace tolvane::files {

class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::filesystem::path& directory)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(directory);
    }
    ~WorkingDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

} // namespace tolvane::files
