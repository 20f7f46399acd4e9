/*
 * Carries out each file operation twice, once on the Windows API and once on POSIX calls, with
 * _WIN32 choosing at compile time. A replacement makes its new file with writeNewFile, puts it in
 * place with swapIn, and turns to moveReplacing when swapIn gives back neither a place nor an
 * error; swapBack undoes a swap. A failed call's error code is turned into a FileError before
 * another call can overwrite it. After creating, renaming or swapping, the POSIX side also flushes
 * the folder. No state is kept between calls.
 */
#include "SystemFile.h"

#include "LastError.h"

#include <cerrno>
#include <cstddef>
#include <limits>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tolvane::files {

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32

// Takes the code as a parameter because swapIn must save it before a further move.
// ERROR_UNABLE_TO_REMOVE_REPLACED comes from ReplaceFileW and counts as inUse, like a sharing
// violation.
FileError fileErrorOf(DWORD code) {
    switch (code) {
    case ERROR_ACCESS_DENIED:
        return FileError::accessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return FileError::noSpace;
    case ERROR_WRITE_PROTECT:
        return FileError::readOnlyDisk;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
        return FileError::inUse;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return FileError::exists;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return FileError::notFound;
    default:
        return FileError::other;
    }
}

} // namespace

// Call it straight after the failed call: the thread has one error code, and later calls may
// change it.
FileError lastFileError() {
    return fileErrorOf(GetLastError());
}

namespace {

// One call's share of a larger block: WriteFile and ReadFile count in 32 bits.
DWORD chunkOf(std::size_t remaining) {
    // 5 GiB goes as 4294967295 bytes, then 1073741825. Without the cap the cast would keep the low
    // 32 bits only, and exactly 4 GiB would become 0.
    constexpr std::size_t largest = std::numeric_limits<DWORD>::max();
    return static_cast<DWORD>(remaining < largest ? remaining : largest);
}

#else

FileError fileErrorOf(int code) {
    switch (code) {
    case EACCES:
    case EPERM:
        return FileError::accessDenied;
    case ENOSPC:
    case EDQUOT:
        return FileError::noSpace;
    case EROFS:
        return FileError::readOnlyDisk;
    case ETXTBSY:
    case EBUSY:
        return FileError::inUse;
    case EEXIST:
        return FileError::exists;
    // ENOTDIR means that a folder part of the path is not a folder, so nothing can lie under that
    // name.
    case ENOENT:
    case ENOTDIR:
        return FileError::notFound;
    default:
        return FileError::other;
    }
}

// The folder a file lies in, as a name open() takes.
fs::path folderOf(const fs::path& file) {
    // A bare name such as "a.txt" has an empty parent path, which open() would refuse; "." stands
    // for the same folder.
    const fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

#endif

} // namespace

#ifndef _WIN32

FileError lastFileError() {
    return fileErrorOf(errno);
}

// A new or changed name is stored in the folder, which flushing the file itself need not cover.
// Failures are ignored: the change has been made by then, and callers report it as done.
void syncFolderOf(const fs::path& file) {
    const int folder = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return;
    }
    ::fsync(folder);
    ::close(folder);
}

#endif

#ifdef _WIN32

FileBytes readWholeFile(const fs::path& file) {
    // Sharing reads, writes and deletion lets this open succeed beside programs that already have
    // the file open for those, as far as they share reading themselves.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return {{}, lastFileError()};
    }
    FileBytes read;
    char buffer[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
            // The bytes read so far stay in the result, so a caller must look at the error before
            // it trusts them.
            read.error = lastFileError();
            break;
        }
        if (got == 0) {
            break;
        }
        read.bytes.append(buffer, got);
    }
    CloseHandle(handle);
    return read;
}

bool markedReadOnly(const fs::path& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set: without the first test a missing file would pass
    // for a read-only one.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

std::optional<FileError> writeNewFile(const fs::path& file, std::string_view content,
                                      const std::optional<fs::path>&) {
    // CREATE_NEW makes the test for a free name and the creation one step. A share mode of 0 keeps
    // others from opening the file until it is closed.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return lastFileError();
    }
    std::optional<FileError> error;
    // One call may take only part of the block, so the loop goes on from what was written. Empty
    // content skips it and leaves an empty file.
    for (std::size_t at = 0; at < content.size() && !error;) {
        DWORD written = 0;
        if (!WriteFile(handle, content.data() + at, chunkOf(content.size() - at), &written,
                       nullptr) ||
            written == 0) {
            error = lastFileError();
        }
        at += written;
    }
    if (!error && !FlushFileBuffers(handle)) {
        error = lastFileError();
    }
    // The handle is closed even after an error, but a failure here never hides the earlier one. It
    // must precede DeleteFileW, which the unshared handle would block.
    if (!CloseHandle(handle) && !error) {
        error = lastFileError();
    }
    if (error) {
        DeleteFileW(file.c_str());
    }
    return error;
}

std::optional<FileError> moveReplacing(const fs::path& from, const fs::path& to) {
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy,
    // which would not be one step.
    if (!MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return lastFileError();
    }
    return std::nullopt;
}

void removeQuietly(const fs::path& file) {
    DeleteFileW(file.c_str());
}

Swap swapIn(const fs::path& replacement, const fs::path& file, const fs::path& spare) {
    // ReplaceFileW takes full paths only (Wine's fails on a relative one).
    std::error_code unknown;
    const fs::path replaced = fs::absolute(file, unknown);
    const fs::path kept = fs::absolute(spare, unknown);
    // The two flags let the swap succeed even when the old file's attributes or access list cannot
    // be carried over to the new one.
    if (ReplaceFileW(replaced.c_str(), fs::absolute(replacement, unknown).c_str(), kept.c_str(),
                     REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                     nullptr)) {
        return {kept, std::nullopt};
    }
    // Saved first, as the move below may set another code.
    const DWORD code = GetLastError();
    if (code == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        // The original went to the spare name and the replacement did not follow: back it goes.
        MoveFileExW(kept.c_str(), replaced.c_str(), MOVEFILE_WRITE_THROUGH);
    }
    return {std::nullopt, fileErrorOf(code)};
}

std::optional<FileError> swapBack(const fs::path& originalAt, const fs::path& file) {
    return moveReplacing(originalAt, file);
}

#else

FileBytes readWholeFile(const fs::path& file) {
    const int handle = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0) {
        return {{}, lastFileError()};
    }
    FileBytes read;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(handle, buffer, sizeof buffer);
        // A signal came before any byte was read: nothing is lost by asking again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            read.error = lastFileError();
            break;
        }
        if (got == 0) {
            break;
        }
        read.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(handle);
    return read;
}

bool markedReadOnly(const fs::path& file) {
    struct stat status {};
    // A file that cannot be looked at is not called read-only; reading or replacing it will tell
    // the real reason.
    if (::stat(file.c_str(), &status) != 0) {
        return false;
    }
    if ((status.st_mode & S_IWUSR) == 0) {
        return true;
    }
    // A disk that takes no writes at all refuses too, but no mark on the file would change it.
    return ::access(file.c_str(), W_OK) != 0 && errno != EROFS;
}

std::optional<FileError> writeNewFile(const fs::path& file, std::string_view content,
                                      const std::optional<fs::path>& permissionsOf) {
    struct stat original {};
    const bool copied = permissionsOf && ::stat(permissionsOf->c_str(), &original) == 0;
    // With an original of 0640 and a mask of 077, open() creates 0600 and fchmod below makes it
    // 0640. Without an original, 0666 less the mask stays.
    const mode_t permissions = copied ? (original.st_mode & 07777) : 0666;
    const int handle =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions | S_IWUSR);
    if (handle < 0) {
        return lastFileError();
    }
    std::optional<FileError> error;
    for (std::size_t at = 0; at < content.size() && !error;) {
        const ssize_t written = ::write(handle, content.data() + at, content.size() - at);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write of 0 bytes sets no errno, so there is no code to translate; stopping also
            // avoids an endless loop.
            error = written < 0 ? lastFileError() : FileError::other;
            break;
        }
        at += static_cast<std::size_t>(written);
    }
    // The creation's mask may have taken bits away: the copy gets the original's own, and
    // run as root (whose files would be root's) also its owner.
    if (!error && copied && ::geteuid() == 0 &&
        ::fchown(handle, original.st_uid, original.st_gid) != 0) {
        error = lastFileError();
    }
    // Follows fchown because a change of owner can clear the set-user-ID and set-group-ID bits.
    if (!error && copied && ::fchmod(handle, permissions) != 0) {
        error = lastFileError();
    }
    // The content must reach the disk before a caller renames the file, or a crash could leave the
    // new name on missing data.
    if (!error && ::fsync(handle) != 0) {
        error = lastFileError();
    }
    if (::close(handle) != 0 && !error) {
        error = lastFileError();
    }
    if (error) {
        ::unlink(file.c_str());
        return error;
    }
    syncFolderOf(file);
    return std::nullopt;
}

std::optional<FileError> moveReplacing(const fs::path& from, const fs::path& to) {
    // rename() works within one file system only, so `from` should lie in the folder of `to`.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return lastFileError();
    }
    syncFolderOf(to);
    return std::nullopt;
}

void removeQuietly(const fs::path& file) {
    ::unlink(file.c_str());
}

Swap swapIn(const fs::path& replacement, const fs::path& file, const fs::path&) {
    // Both names must exist for an exchange; a missing `file` is reported as notFound.
    if (::renameat2(AT_FDCWD, replacement.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) != 0) {
        if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
            // Both fields stay empty, which tells the caller that nothing was moved and that it
            // must replace the file another way.
            return {}; // this file system cannot swap
        }
        return {std::nullopt, lastFileError()};
    }
    syncFolderOf(file);
    return {replacement, std::nullopt};
}

std::optional<FileError> swapBack(const fs::path& originalAt, const fs::path& file) {
    if (::renameat2(AT_FDCWD, originalAt.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) != 0) {
        // A plain rename still brings the original back where the exchange fails, for example
        // because `file` has gone meanwhile; then nothing is left at `originalAt`.
        return moveReplacing(originalAt, file);
    }
    syncFolderOf(file);
    return std::nullopt;
}

#endif

} // namespace tolvane::files
