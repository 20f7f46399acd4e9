#include "OneStepWrite.h"

#include "FileIdentity.h"
#include "SystemFile.h"
#include "TemporaryFiles.h"

#include <optional>

namespace tolvane::files {

namespace {

namespace fs = std::filesystem;

OneStepFailure oneStepFailureOf(FileError error) {
    switch (error) {
    case FileError::noSpace:
        return OneStepFailure::diskFull;
    case FileError::accessDenied:
    case FileError::readOnlyDisk:
        return OneStepFailure::folderNotWritable;
    case FileError::inUse:
        return OneStepFailure::inUse;
    case FileError::exists:
    case FileError::notFound:
    case FileError::other:
        break;
    }
    return OneStepFailure::writeFailed;
}

// Why nothing may be written as `file`, from what lies there now.
std::optional<OneStepFailure> refusalAt(const fs::path& file) {
    switch (entryKindOf(file)) {
    case EntryKind::none:
        return std::nullopt;
    case EntryKind::regularFile:
        // Wine shows a Unix link as the file it names; its final path tells it apart.
        return linkTarget(file) ? std::optional(OneStepFailure::isLink) : std::nullopt;
    case EntryKind::symbolicLink:
        return OneStepFailure::isLink;
    case EntryKind::folder:
    case EntryKind::other:
        break;
    }
    return OneStepFailure::notAFile;
}

} // namespace

OneStepFailure writeInOneStep(const fs::path& file, std::string_view content) {
    if (const auto refusal = refusalAt(file)) {
        return *refusal;
    }
    removeLeftovers(file);
    TemporaryNames names(file);
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        const fs::path temporary = names.next();
        const std::optional<FileError> error = writeNewFile(temporary, content, std::nullopt);
        if (error == FileError::exists) {
            continue;
        }
        if (error) {
            return oneStepFailureOf(*error);
        }
        // A rename takes the name itself: a link put there meanwhile is replaced, never
        // written through.
        if (const auto moved = moveReplacing(temporary, file)) {
            removeQuietly(temporary);
            return oneStepFailureOf(*moved);
        }
        return OneStepFailure::none;
    }
    return OneStepFailure::writeFailed;
}

} // namespace tolvane::files
