/*
 * Claims a new folder under the system's temporary directory, enters it for the life of the
 * object, then leaves and deletes it. The current directory is shared by the whole process, so
 * objects whose lives overlap must end in reverse order of creation.
 */
#include "TemporaryFolder.h"

#include "WriteFile.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace tolvane::files {

namespace {

namespace fs = std::filesystem;

constexpr int namingAttempts = 16;

// A folder that did not exist before, made now: runs side by side never share one.
fs::path createFresh(std::string_view prefix) {
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::mt19937_64 tags(device() ^ static_cast<std::uint64_t>(now));
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        std::ostringstream name;
        name << prefix << std::hex << tags();
        const fs::path candidate = fs::temp_directory_path() / name.str();
        // False means the name is already taken, so the loop draws another tag; other failures
        // throw.
        if (fs::create_directory(candidate)) {
            return candidate;
        }
    }
    throw std::runtime_error("cannot create a private temporary directory");
}

} // namespace

TemporaryFolder::TemporaryFolder(std::string_view prefix) : path_(createFresh(prefix)) {
    // The destructor does not run when a constructor throws, so the folder is removed here.
    try {
        inside_.emplace(path_);
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        throw;
    }
}

TemporaryFolder::~TemporaryFolder() {
    // Leaves the folder first, because Windows does not remove a directory that is some process's
    // current one.
    inside_.reset();
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TemporaryFolder::write(const std::string& name, std::string_view bytes) const {
    writeFileBytes(path_ / name, bytes);
}

} // namespace tolvane::files
