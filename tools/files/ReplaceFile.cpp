#include "ReplaceFile.h"

#include "SystemFile.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

namespace tolvane::files {

namespace {

namespace fs = std::filesystem;

// How many names a temporary file tries before the replacement gives up.
constexpr int temporaryAttempts = 16;

// The file's own name with `suffix` appended, in the file's folder.
fs::path besideWithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path name = file.filename();
    name += suffix;
    return file.parent_path() / name;
}

// A name for the temporary file beside `file`, made from `tag`.
fs::path temporaryPath(const fs::path& file, std::uint64_t tag) {
    std::ostringstream suffix;
    suffix << '.' << std::hex << tag << ".tmp";
    return besideWithSuffix(file, suffix.str());
}

// A file this replacement made, removed again unless kept.
class MadeFile {
  public:
    explicit MadeFile(fs::path path) : path_(std::move(path)) {}
    ~MadeFile() {
        if (!kept_) {
            removeQuietly(path_);
        }
    }
    MadeFile(const MadeFile&) = delete;
    MadeFile& operator=(const MadeFile&) = delete;

    const fs::path& path() const { return path_; }
    void keep() { kept_ = true; }

  private:
    fs::path path_;
    bool kept_ = false;
};

// A file made under the first name free, or why none could be made.
struct Made {
    fs::path path;
    ReplaceFailure failure = ReplaceFailure::none;
};

// Writes `content` to a new file, trying the names `nameAt(1)`, `nameAt(2)`, ... while they are
// taken, at most `attempts`; `step` says what the file is for, `exhausted` what to report when
// every name is taken.
template <typename NameAt>
Made makeNewFile(NameAt nameAt, int attempts, std::string_view content, const fs::path& original,
                 ReplaceStep step, ReplaceFailure exhausted) {
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        const fs::path candidate = nameAt(attempt);
        const std::optional<FileError> error = writeNewFile(candidate, content, original);
        if (!error) {
            return {candidate, ReplaceFailure::none};
        }
        if (*error != FileError::exists) {
            return {{}, failureOf(step, *error)};
        }
    }
    return {{}, exhausted};
}

Made makeBackup(const fs::path& file, std::string_view original) {
    return makeNewFile([&file](int attempt) { return backupPath(file, attempt); }, backupAttempts,
                       original, file, ReplaceStep::makeBackup, ReplaceFailure::noBackupName);
}

Made makeTemporary(const fs::path& file, std::string_view content) {
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::mt19937_64 tags(device() ^ static_cast<std::uint64_t>(now));
    return makeNewFile([&](int) { return temporaryPath(file, tags()); }, temporaryAttempts, content,
                       file, ReplaceStep::makeTemporary, ReplaceFailure::writeFailed);
}

// Why `file` may not be replaced now, when it no longer holds `bytesAsRead` or cannot be.
std::optional<ReplaceFailure> stillAsRead(const fs::path& file, std::string_view bytesAsRead) {
    const FileBytes current = readWholeFile(file);
    if (current.error) {
        return failureOf(ReplaceStep::readOriginal, *current.error);
    }
    if (current.bytes != bytesAsRead) {
        return ReplaceFailure::fileChanged;
    }
    if (markedReadOnly(file)) {
        return ReplaceFailure::fileReadOnly;
    }
    return std::nullopt;
}

} // namespace

fs::path backupPath(const fs::path& file, int attempt) {
    return besideWithSuffix(file,
                            attempt <= 1 ? std::string(".bak") : ".bak." + std::to_string(attempt));
}

fs::path nextBackupPath(const fs::path& file) {
    for (int attempt = 1; attempt <= backupAttempts; ++attempt) {
        const fs::path candidate = backupPath(file, attempt);
        std::error_code unknown;
        // A dangling link or a folder takes the name as much as a file does.
        if (fs::symlink_status(candidate, unknown).type() == fs::file_type::not_found) {
            return candidate;
        }
    }
    return backupPath(file, 1);
}

ReplaceFailure failureOf(ReplaceStep step, FileError error) {
    switch (error) {
    case FileError::noSpace:
        return ReplaceFailure::diskFull;
    case FileError::inUse:
        return ReplaceFailure::fileInUse;
    case FileError::accessDenied:
    case FileError::readOnlyDisk:
        // Before the replace, the original was read and found not read-only; then a folder
        // that refuses a new file is what remains, and at the replace itself a file that
        // refuses to go: on Windows, one another program holds open without letting it.
        if (step == ReplaceStep::readOriginal) {
            return ReplaceFailure::fileUnreadable;
        }
        if (step == ReplaceStep::replace && error == FileError::accessDenied) {
            return ReplaceFailure::fileInUse;
        }
        return ReplaceFailure::folderNotWritable;
    case FileError::notFound:
        return step == ReplaceStep::readOriginal ? ReplaceFailure::fileUnreadable
                                                 : ReplaceFailure::writeFailed;
    case FileError::exists:
    case FileError::other:
        break;
    }
    return step == ReplaceStep::readOriginal ? ReplaceFailure::fileUnreadable
                                             : ReplaceFailure::writeFailed;
}

ReplaceOutcome replaceKeepingBackup(const fs::path& file, std::string_view bytesAsRead,
                                    std::string_view replacement) {
    if (const auto failure = stillAsRead(file, bytesAsRead)) {
        return {*failure, {}};
    }
    const Made backup = makeBackup(file, bytesAsRead);
    if (backup.failure != ReplaceFailure::none) {
        return {backup.failure, {}};
    }
    MadeFile backupFile(backup.path);
    const Made temporary = makeTemporary(file, replacement);
    if (temporary.failure != ReplaceFailure::none) {
        return {temporary.failure, {}};
    }
    MadeFile temporaryFile(temporary.path);
    // Looked at again as late as can be: another program may have saved it meanwhile.
    if (const auto failure = stillAsRead(file, bytesAsRead)) {
        return {*failure, {}};
    }
    if (const auto error = moveReplacing(temporary.path, file)) {
        return {failureOf(ReplaceStep::replace, *error), {}};
    }
    temporaryFile.keep(); // it is the file now
    backupFile.keep();
    return {ReplaceFailure::none, backup.path};
}

} // namespace tolvane::files
