#pragma once
// A folder the runs of an exploration work in, made for them and tidied after them: what a run
// leaves there (its settings file, its log) is removed, then each folder made for it, when
// nothing else is in it. A clean exploration leaves nothing behind but what a failure needs.

#include <filesystem>
#include <vector>

namespace tolvane::explore {

class RunFolder {
  public:
    // Makes the folder and whatever folders above it are missing.
    explicit RunFolder(const std::filesystem::path& folder);
    // Tidies it: the files a run writes, by name, then the empty folders made here, innermost
    // first. A folder that was there before, or holds anything else, stays.
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& path() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> made_; // innermost first
};

} // namespace tolvane::explore
