#include "ReplaceFile.h"

#include "FileIdentity.h"
#include "HeldFile.h"
#include "SystemFile.h"
#include "TemporaryFiles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

namespace tolvane::files {

namespace {

namespace fs = std::filesystem;

// The file's own name with `suffix` appended, in the file's folder.
fs::path besideWithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path name = file.filename();
    name += suffix;
    return file.parent_path() / name;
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

Made makeTemporary(const fs::path& file, TemporaryNames& names, std::string_view content) {
    return makeNewFile([&names](int) { return names.next(); }, temporaryAttempts, content, file,
                       ReplaceStep::makeTemporary, ReplaceFailure::writeFailed);
}

// Why `file`, held as `held`, may not be replaced now: it no longer holds `bytesAsRead`, another
// file took its name, or it is marked read-only.
std::optional<ReplaceFailure> stillAsRead(const HeldFile& held, const fs::path& file,
                                          std::string_view bytesAsRead) {
    const FileBytes current = held.read();
    if (current.error) {
        return failureOf(ReplaceStep::readOriginal, *current.error);
    }
    if (current.bytes != bytesAsRead || !held.isNamedBy(file)) {
        return ReplaceFailure::fileChanged;
    }
    if (markedReadOnly(file)) {
        return ReplaceFailure::fileReadOnly;
    }
    return std::nullopt;
}

// Puts a new file of `replacement` in the place of `file` in one step. Where the system swaps
// files, what the swap took out is compared with what was read, and put back when another
// program saved the file in the last moment; elsewhere the file is looked at once more just
// before it is replaced.
ReplaceFailure swapInReplacement(const HeldFile& held, const fs::path& file,
                                 std::string_view bytesAsRead, std::string_view replacement,
                                 const LastMoment& atLastMoment) {
    TemporaryNames names(file);
    const Made temporary = makeTemporary(file, names, replacement);
    if (temporary.failure != ReplaceFailure::none) {
        return temporary.failure;
    }
    MadeFile temporaryFile(temporary.path);
    // Looked at again as late as can be: another program may have saved it meanwhile.
    if (const auto failure = stillAsRead(held, file, bytesAsRead)) {
        return *failure;
    }
    if (atLastMoment) {
        atLastMoment();
    }
    const Swap swap = swapIn(temporary.path, file, names.unused());
    if (swap.error) {
        return failureOf(ReplaceStep::replace, *swap.error);
    }
    if (!swap.originalAt) {
        if (const auto failure = stillAsRead(held, file, bytesAsRead)) {
            return *failure;
        }
        if (const auto error = moveReplacing(temporary.path, file)) {
            return failureOf(ReplaceStep::replace, *error);
        }
        temporaryFile.keep(); // it is the file now
        return ReplaceFailure::none;
    }
    temporaryFile.keep(); // the original, or nothing, lies under its name now
    MadeFile swappedOut(*swap.originalAt);
    const FileBytes takenOut = readWholeFile(*swap.originalAt);
    if (!takenOut.error && takenOut.bytes == bytesAsRead) {
        return ReplaceFailure::none;
    }
    if (swapBack(*swap.originalAt, file)) {
        swappedOut.keep(); // the other program's version is there: never removed
    }
    return ReplaceFailure::fileChanged;
}

// Writes `replacement` into the file itself, keeping its other names; reads it back, and puts
// the original bytes back when any of it failed.
ReplaceFailure rewriteInPlace(const HeldFile& held, const fs::path& file,
                              std::string_view bytesAsRead, std::string_view replacement,
                              const LastMoment& atLastMoment) {
    if (atLastMoment) {
        atLastMoment();
    }
    if (const auto failure = stillAsRead(held, file, bytesAsRead)) {
        return *failure;
    }
    if (const auto error = held.overwrite(replacement)) {
        held.overwrite(bytesAsRead);
        return failureOf(ReplaceStep::writeInPlace, *error);
    }
    const FileBytes written = held.read();
    if (written.error || written.bytes != replacement) {
        held.overwrite(bytesAsRead);
        return ReplaceFailure::writeFailed;
    }
    return ReplaceFailure::none;
}

} // namespace

fs::path backupPath(const fs::path& file, int attempt) {
    return besideWithSuffix(file,
                            attempt <= 1 ? std::string(".bak") : ".bak." + std::to_string(attempt));
}

fs::path nextBackupPath(const fs::path& file) {
    const fs::path repaired = linkTarget(file).value_or(file);
    for (int attempt = 1; attempt <= backupAttempts; ++attempt) {
        const fs::path candidate = backupPath(repaired, attempt);
        // A dangling link or a folder takes the name as much as a file does.
        if (entryKindOf(candidate) == EntryKind::none) {
            return candidate;
        }
    }
    return backupPath(repaired, 1);
}

ReplaceFailure failureOf(ReplaceStep step, FileError error) {
    switch (error) {
    case FileError::noSpace:
        return ReplaceFailure::diskFull;
    case FileError::inUse:
        return ReplaceFailure::fileInUse;
    case FileError::readOnlyDisk:
        // The disk itself: no permission nor mark of the player's would help.
        return step == ReplaceStep::readOriginal ? ReplaceFailure::fileUnreadable
                                                 : ReplaceFailure::diskReadOnly;
    case FileError::accessDenied:
        // Before the replace, the original was read and found not read-only; then a folder
        // that refuses a new file is what remains, and at the replace itself a file that
        // refuses to go: on Windows, one another program holds open without letting it.
        if (step == ReplaceStep::readOriginal) {
            return ReplaceFailure::fileUnreadable;
        }
        if (step == ReplaceStep::replace) {
            return ReplaceFailure::fileInUse;
        }
        if (step == ReplaceStep::writeInPlace) {
            return ReplaceFailure::writeFailed;
        }
        return ReplaceFailure::folderNotWritable;
    case FileError::notFound:
    case FileError::exists:
    case FileError::other:
        break;
    }
    return step == ReplaceStep::readOriginal ? ReplaceFailure::fileUnreadable
                                             : ReplaceFailure::writeFailed;
}

ReplaceOutcome replaceKeepingBackup(const fs::path& file, std::string_view bytesAsRead,
                                    std::string_view replacement, const LastMoment& atLastMoment) {
    const fs::path repaired = linkTarget(file).value_or(file);
    removeLeftovers(repaired);
    const bool inPlace = linkCount(repaired) > 1;
    std::variant<HeldFile, FileError> holding =
        HeldFile::hold(repaired, inPlace ? HeldFor::rewriting : HeldFor::reading);
    if (const FileError* error = std::get_if<FileError>(&holding)) {
        return {failureOf(ReplaceStep::readOriginal, *error), {}, {}, false};
    }
    const HeldFile& held = std::get<HeldFile>(holding);
    if (const auto failure = stillAsRead(held, repaired, bytesAsRead)) {
        return {*failure, {}, {}, false};
    }
    const Made backup = makeBackup(repaired, bytesAsRead);
    if (backup.failure != ReplaceFailure::none) {
        return {backup.failure, {}, {}, false};
    }
    MadeFile backupFile(backup.path);
    const ReplaceFailure failure =
        inPlace ? rewriteInPlace(held, repaired, bytesAsRead, replacement, atLastMoment)
                : swapInReplacement(held, repaired, bytesAsRead, replacement, atLastMoment);
    if (failure != ReplaceFailure::none) {
        return {failure, {}, {}, false};
    }
    backupFile.keep();
    return {ReplaceFailure::none, backup.path, repaired, inPlace};
}

} // namespace tolvane::files
