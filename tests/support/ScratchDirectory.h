#pragma once
// A fresh, empty directory of a test's own that is the current directory while the object
// lives; the earlier current directory is restored and the scratch directory removed after.
// Lets tests of files named relative to the current directory run side by side, natively and
// under Wine alike.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

class ScratchDirectory {
  public:
    ScratchDirectory() : previous_(std::filesystem::current_path()), path_(freshPath()) {
        std::filesystem::create_directory(path_);
        std::filesystem::current_path(path_);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // Every byte of the file of this name; empty when it cannot be read.
    std::string read(const std::string& name) const {
        std::ifstream file(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // Replaces the content of the file of this name with exactly these bytes.
    void write(const std::string& name, std::string_view bytes) const {
        std::ofstream file(path_ / name, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

  private:
    static std::filesystem::path freshPath() {
        std::random_device device;
        const std::uint64_t tag = (std::uint64_t{device()} << 32) | device();
        std::ostringstream name;
        name << "tolvane-test-" << std::hex << tag;
        return std::filesystem::temp_directory_path() / name.str();
    }

    std::filesystem::path previous_;
    std::filesystem::path path_;
};
