/*
 * Opens a file, locks it and checks that its name still leads to it, then reads or overwrites it
 * through that one handle. hold takes these steps in this order and gives out a HeldFile only when
 * all have succeeded; on any other way out the destructor closes the handle, and the lock goes
 * with it. On POSIX the lock is advisory and orders only programs that take it too, while on
 * Windows the sharing mode also bars other writers. read and overwrite both start at the first
 * byte, so neither depends on what was called before.
 */
#include "HeldFile.h"

#include "FileIdentity.h"
#include "LastError.h"

#include <chrono>
#include <cstddef>
#include <limits>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tolvane::files {

namespace fs = std::filesystem;

namespace {

// How long a checker waits for another that holds the file: a repair takes milliseconds.
constexpr int lockAttempts = 500;
// 500 attempts with 10 ms after each make about 5 seconds for one lock; hold takes a new lock in
// each of its rounds.
constexpr std::chrono::milliseconds lockPause{10};

// How often the file is opened again when it was replaced between its opening and its lock.
constexpr int openAttempts = 8;

} // namespace

#ifdef _WIN32

namespace {

// The byte the lock is on: far past the end of any settings file, so that the lock (which on
// Windows bars others from the bytes it covers) never keeps the game from reading the file.
constexpr DWORD lockOffsetHigh = 0x100;

// Asks without blocking and sleeps between attempts, so that the wait has an end. Every failure is
// retried, whatever its cause.
bool lockFile(HANDLE handle) {
    for (int attempt = 0; attempt < lockAttempts; ++attempt) {
        OVERLAPPED at{};
        // The high half counts units of 2^32 bytes, so 0x100 puts the lock at byte 2^40. Windows
        // allows a lock past the end of a file, but all holders must name the same byte to exclude
        // each other.
        at.OffsetHigh = lockOffsetHigh;
        if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
            return true;
        }
        std::this_thread::sleep_for(lockPause);
    }
    return false;
}

FileBytes readFrom(HANDLE handle) {
    FileBytes read;
    // An earlier read or overwrite leaves the handle's position elsewhere, so it is set back
    // first. On an error the bytes read so far stay in the result beside it.
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(handle, start, nullptr, FILE_BEGIN)) {
        read.error = lastFileError();
        return read;
    }
    char buffer[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
            read.error = lastFileError();
            return read;
        }
        if (got == 0) {
            return read;
        }
        read.bytes.append(buffer, got);
    }
}

// Builds the index just as identityOf does; isNamedBy compares the two.
std::optional<FileIdentity> identityOfHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) {
        return std::nullopt;
    }
    return FileIdentity{information.dwVolumeSerialNumber,
                        (std::uint64_t{information.nFileIndexHigh} << 32) |
                            information.nFileIndexLow};
}

} // namespace

std::variant<HeldFile, FileError> HeldFile::hold(const fs::path& file, HeldFor use) {
    // No other program may write the file while it is held; a holder that only reads lets
    // others rename and delete it, which the replacement itself needs.
    const DWORD access = use == HeldFor::rewriting ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    const DWORD sharing =
        use == HeldFor::rewriting ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_DELETE;
    for (int attempt = 0; attempt < openAttempts; ++attempt) {
        const HANDLE handle = CreateFileW(file.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            return lastFileError();
        }
        // Owned from here on, so that a failed lock or another round closes the handle.
        HeldFile held(handle);
        if (!lockFile(handle)) {
            return FileError::inUse;
        }
        // Another program may have put a new file at this name before the lock was taken; the lock
        // would then guard a file the name no longer reaches. The next round opens the new one.
        if (held.isNamedBy(file)) {
            return held;
        }
    }
    return FileError::inUse;
}

HeldFile::~HeldFile() {
    if (open_) {
        CloseHandle(handle_); // the lock goes with the handle
    }
}

FileBytes HeldFile::read() const {
    return readFrom(handle_);
}

std::optional<FileError> HeldFile::overwrite(std::string_view content) const {
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN)) {
        return lastFileError();
    }
    for (std::size_t at = 0; at < content.size();) {
        // WriteFile takes a 32-bit count, so larger content goes in pieces: 5368709120 bytes go as
        // at most 4294967295 and then the rest. A write of 0 bytes counts as a failure, or the
        // loop might not end.
        constexpr std::size_t largest = std::numeric_limits<DWORD>::max();
        const std::size_t remaining = content.size() - at;
        DWORD written = 0;
        if (!WriteFile(handle_, content.data() + at,
                       static_cast<DWORD>(remaining < largest ? remaining : largest), &written,
                       nullptr) ||
            written == 0) {
            return lastFileError();
        }
        at += written;
    }
    // SetEndOfFile cuts at the handle's position, which the loop has left just behind the content:
    // 4 bytes written over 10 leave a file of 4. Empty content empties the file.
    if (!SetEndOfFile(handle_) || !FlushFileBuffers(handle_)) {
        return lastFileError();
    }
    return std::nullopt;
}

bool HeldFile::isNamedBy(const fs::path& file) const {
    const std::optional<FileIdentity> held = identityOfHandle(handle_);
    return held && held == identityOf(file);
}

#else

namespace {

bool lockFile(int handle) {
    for (int attempt = 0; attempt < lockAttempts; ++attempt) {
        if (::flock(handle, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        // Only a lock held elsewhere or a signal is worth another attempt; other errors end the
        // wait at once.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }
        std::this_thread::sleep_for(lockPause);
    }
    return false;
}

} // namespace

std::variant<HeldFile, FileError> HeldFile::hold(const fs::path& file, HeldFor use) {
    const int mode = use == HeldFor::rewriting ? O_RDWR : O_RDONLY;
    for (int attempt = 0; attempt < openAttempts; ++attempt) {
        // O_NONBLOCK keeps the opening from waiting on a FIFO, and O_CLOEXEC keeps a program
        // started by this one from inheriting the handle and, with it, the lock.
        const int handle = ::open(file.c_str(), mode | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (handle < 0) {
            return lastFileError();
        }
        HeldFile held(handle);
        if (!lockFile(handle)) {
            return FileError::inUse;
        }
        if (held.isNamedBy(file)) {
            return held;
        }
    }
    return FileError::inUse;
}

HeldFile::~HeldFile() {
    if (open_) {
        ::close(handle_); // the lock goes with the last handle
    }
}

FileBytes HeldFile::read() const {
    FileBytes read;
    char buffer[1 << 16];
    // pread takes its own offset, so the handle's position is neither used nor moved.
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(handle_, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            read.error = lastFileError();
            return read;
        }
        if (got == 0) {
            return read;
        }
        read.bytes.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

// Writes in place, so every hard link sees the new bytes. A failure midway is not undone: the new
// beginning then stands before the old rest.
std::optional<FileError> HeldFile::overwrite(std::string_view content) const {
    for (std::size_t at = 0; at < content.size();) {
        const ssize_t written =
            ::pwrite(handle_, content.data() + at, content.size() - at, static_cast<off_t>(at));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes sets no errno, so it is told as `other` and not by a stale error.
        if (written <= 0) {
            return written < 0 ? lastFileError() : FileError::other;
        }
        at += static_cast<std::size_t>(written);
    }
    // A shorter content leaves old bytes behind it until this cut; fsync comes last so that it
    // covers the new size too.
    if (::ftruncate(handle_, static_cast<off_t>(content.size())) != 0 || ::fsync(handle_) != 0) {
        return lastFileError();
    }
    return std::nullopt;
}

bool HeldFile::isNamedBy(const fs::path& file) const {
    struct stat held {};
    if (::fstat(handle_, &held) != 0) {
        return false;
    }
    // While the handle is open the system cannot give its inode number to a new file, so equal
    // numbers mean the same file.
    const std::optional<FileIdentity> named = identityOf(file);
    return named && *named == FileIdentity{static_cast<std::uint64_t>(held.st_dev),
                                           static_cast<std::uint64_t>(held.st_ino)};
}

#endif

// The source gives up the handle; otherwise its destructor would close it and drop the lock as
// hold returns.
HeldFile::HeldFile(HeldFile&& other) noexcept : handle_(other.handle_), open_(other.open_) {
    other.open_ = false;
}

} // namespace tolvane::files
