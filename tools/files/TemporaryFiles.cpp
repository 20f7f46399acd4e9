/*
 * Makes names for temporary files beside a target and later recognises them, so that those an
 * interrupted run left can be removed. temporaryPath and isTemporaryName must agree on the form,
 * the target's name, a dot, a hexadecimal tag and the suffix, or removeLeftovers would miss files.
 */
#include "TemporaryFiles.h"

#include "FileIdentity.h"

#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

namespace tolvane::files {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view temporarySuffix = ".tmp";
// A 64-bit tag fills 16 hexadecimal digits.
constexpr std::size_t tagDigits = 16;

std::string utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// Lower case only, as "%016llx" writes it; shorter tags pass too.
bool isTag(std::string_view tag) {
    return !tag.empty() && tag.size() <= tagDigits &&
           tag.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

} // namespace

// For "page.html" and tag 255 the name is "page.html.00000000000000ff.tmp".
fs::path temporaryPath(const fs::path& file, std::uint64_t tag) {
    char digits[tagDigits + 1] = {};
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(tag));
    fs::path name = file.filename();
    name += "." + std::string(digits) + std::string(temporarySuffix);
    return file.parent_path() / name;
}

TemporaryNames::TemporaryNames(fs::path file)
    : file_(std::move(file)),
      tags_(
          std::random_device{}() ^
          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
}

fs::path TemporaryNames::unused() {
    fs::path name = next();
    // When every try is taken, the last name is returned all the same.
    for (int attempt = 1; attempt < temporaryAttempts && entryKindOf(name) != EntryKind::none;
         ++attempt) {
        name = next();
    }
    return name;
}

bool isTemporaryName(const fs::path& fileName, const fs::path& name) {
    const std::string prefix = utf8(fileName) + '.';
    const std::string candidate = utf8(name);
    // The size test stops prefix and suffix from sharing a dot: "a.tmp" for file "a" has 5
    // characters, fewer than 2 + 4, and the subtraction below would wrap around.
    if (!candidate.starts_with(prefix) || !candidate.ends_with(temporarySuffix) ||
        candidate.size() < prefix.size() + temporarySuffix.size()) {
        return false;
    }
    return isTag(std::string_view(candidate).substr(
        prefix.size(), candidate.size() - prefix.size() - temporarySuffix.size()));
}

int removeLeftovers(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code unknown;
    fs::directory_iterator entries(folder, unknown);
    if (unknown) {
        return 0;
    }
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    for (; entries != fs::directory_iterator(); entries.increment(unknown)) {
        if (unknown) {
            break;
        }
        const fs::path path = entries->path();
        // Only a file of its own: one of that name with other names (hard links) is another's.
        if (!isTemporaryName(file.filename(), path.filename()) ||
            entryKindOf(path) != EntryKind::regularFile || linkCount(path) != 1) {
            continue;
        }
        std::error_code failed;
        const auto written = fs::last_write_time(path, failed);
        // A younger file may belong to a run still at work, so it stays, as does one whose time
        // cannot be read.
        if (failed || now - written <= leftoverAge) {
            continue;
        }
        // False when the file is already gone, so only files removed here are counted.
        if (fs::remove(path, failed)) {
            ++removed;
        }
    }
    return removed;
}

} // namespace tolvane::files
