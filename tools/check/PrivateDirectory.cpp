/*
 * Moves the whole process into a new scratch directory and back, so relative paths used anywhere
 * in the program change meaning while an object lives.
 */
#include "PrivateDirectory.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace tolvane {

namespace {

namespace fs = std::filesystem;

constexpr int namingAttempts = 16;

fs::path createFresh() {
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::mt19937_64 tags(device() ^ static_cast<std::uint64_t>(now));
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        std::ostringstream name;
        name << "tolvane-check-" << std::hex << tags();
        const fs::path candidate = fs::temp_directory_path() / name.str();
        // False means the directory already exists, so another name is tried; other failures
        // throw.
        if (fs::create_directory(candidate)) {
            return candidate;
        }
    }
    throw std::runtime_error("cannot create a private temporary directory");
}

} // namespace

PrivateDirectory::PrivateDirectory() : previous_(fs::current_path()), path_(createFresh()) {
    fs::current_path(path_);
}

PrivateDirectory::~PrivateDirectory() {
    std::error_code ignored;
    // Leave before removing, as Windows refuses to delete a current directory. The error codes
    // keep the destructor from throwing.
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

} // namespace tolvane
