#pragma once
// A fresh folder of a benchmark's own under the system's temporary folder, the current
// directory while the object lives (the plugin names its files relative to it); the earlier
// current directory is restored and the folder removed afterwards.

#include "WorkingDirectory.h"
#include "WriteFile.h"

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace bench {

class BenchFolder {
  public:
    BenchFolder() : path_(freshPath()) {
        std::filesystem::create_directory(path_);
        inside_.emplace(path_);
    }
    ~BenchFolder() {
        inside_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // Replaces the content of the file of this name with exactly these bytes.
    void write(const std::string& name, std::string_view bytes) const {
        tolvane::sim::writeFileBytes(path_ / name, bytes);
    }

  private:
    static std::filesystem::path freshPath() {
        std::random_device device;
        return std::filesystem::temp_directory_path() /
               ("tolvane-bench-" + std::to_string(device()) + std::to_string(device()));
    }

    std::filesystem::path path_;
    std::optional<tolvane::sim::WorkingDirectory> inside_;
};

} // namespace bench
