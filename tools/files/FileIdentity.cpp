/*
 * Tells what lies at a name and which file it reaches, with one half written for Windows handles
 * and the other for POSIX stat calls; a build takes one of them. entryKindOf looks at the entry
 * itself, while identityOf, linkTarget and linkCount follow links to the file behind it. On
 * Windows these three open the name through Looked, which closes its handle on every return.
 * Nothing is kept between calls, so an answer holds only for the moment of asking. sameFile rests
 * on identityOf alone and serves both halves.
 */
#include "FileIdentity.h"

#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#endif

namespace tolvane::files {

namespace fs = std::filesystem;

#ifdef _WIN32

namespace {

// An open handle to what `name` reaches, for looking at it only; closed on leaving.
class Looked {
  public:
    // Asking for attributes only, and sharing everything, lets the look succeed while another
    // handle, such as a HeldFile, bars reading or writing. Without backup semantics CreateFileW
    // opens no folder.
    explicit Looked(const fs::path& name, DWORD flags = 0)
        : handle_(CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr)) {}
    ~Looked() {
        if (open()) {
            CloseHandle(handle_);
        }
    }
    Looked(const Looked&) = delete;
    Looked& operator=(const Looked&) = delete;

    bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE handle() const { return handle_; }

  private:
    HANDLE handle_;
};

// The path without the "\\?\" that GetFinalPathNameByHandleW puts before it ("\\?\UNC\server"
// for a share, which is "\\server").
std::wstring withoutLongPrefix(std::wstring path) {
    // The longer prefix is tested first because it also begins with the shorter one. Eight
    // characters go and two come back: `\\?\UNC\server\share` becomes `\\server\share`.
    if (path.starts_with(L"\\\\?\\UNC\\")) {
        return L"\\\\" + path.substr(8);
    }
    if (path.starts_with(L"\\\\?\\")) {
        return path.substr(4);
    }
    return path;
}

std::wstring fullPathOf(const fs::path& name) {
    // Asked with no buffer, the call returns the size with the closing null; the second call
    // returns the length without it. For `C:\a.ini` that is 9, then 8. A second result not below
    // the first means the path did not fit, and gives an empty string.
    const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return {};
    }
    std::wstring full(size, L'\0');
    const DWORD got = GetFullPathNameW(name.c_str(), size, full.data(), nullptr);
    full.resize(got < size ? got : 0);
    return full;
}

} // namespace

EntryKind entryKindOf(const fs::path& name) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return EntryKind::none;
    }
    // Tested before the folder attribute, since a junction carries both.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return EntryKind::symbolicLink;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return EntryKind::folder;
    }
    // Attributes do not tell a device from a file, but the type of an open handle does. A name
    // that cannot be opened still counts as a regular file.
    const Looked looked(name, FILE_FLAG_OPEN_REPARSE_POINT);
    if (looked.open() && GetFileType(looked.handle()) != FILE_TYPE_DISK) {
        return EntryKind::other;
    }
    return EntryKind::regularFile;
}

std::optional<FileIdentity> identityOf(const fs::path& name) {
    const Looked looked(name);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!looked.open() || !GetFileInformationByHandle(looked.handle(), &information)) {
        return std::nullopt;
    }
    // The high half is widened before the shift, as shifting 32 bits by 32 is undefined. High 1
    // and low 2 give 0x100000002.
    return FileIdentity{information.dwVolumeSerialNumber,
                        (std::uint64_t{information.nFileIndexHigh} << 32) |
                            information.nFileIndexLow};
}

std::optional<fs::path> linkTarget(const fs::path& name) {
    const Looked looked(name);
    if (!looked.open()) {
        return std::nullopt;
    }
    std::wstring final(MAX_PATH, L'\0');
    DWORD got = GetFinalPathNameByHandleW(looked.handle(), final.data(),
                                          static_cast<DWORD>(final.size()), VOLUME_NAME_DOS);
    // A result as large as the buffer is the size needed, not a length, so the call is repeated
    // with more room.
    if (got >= final.size()) {
        final.resize(got + 1);
        got = GetFinalPathNameByHandleW(looked.handle(), final.data(),
                                        static_cast<DWORD>(final.size()), VOLUME_NAME_DOS);
    }
    if (got == 0 || got >= final.size()) {
        return std::nullopt;
    }
    final.resize(got);
    final = withoutLongPrefix(final);
    const std::wstring full = fullPathOf(name);
    // A final path equal to the name's own full path, letter case aside, means no link was
    // followed.
    if (full.empty() ||
        CompareStringOrdinal(final.c_str(), -1, full.c_str(), -1, TRUE) == CSTR_EQUAL) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(looked.handle(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return fs::path(final);
}

unsigned linkCount(const fs::path& name) {
    const Looked looked(name);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!looked.open() || !GetFileInformationByHandle(looked.handle(), &information)) {
        return 0;
    }
    return information.nNumberOfLinks;
}

#else

EntryKind entryKindOf(const fs::path& name) {
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0) {
        return EntryKind::none;
    }
    if (S_ISLNK(status.st_mode)) {
        return EntryKind::symbolicLink;
    }
    if (S_ISDIR(status.st_mode)) {
        return EntryKind::folder;
    }
    return S_ISREG(status.st_mode) ? EntryKind::regularFile : EntryKind::other;
}

std::optional<FileIdentity> identityOf(const fs::path& name) {
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<fs::path> linkTarget(const fs::path& name) {
    struct stat status {};
    // The order matters: lstat describes the link, then stat fills the same struct with what it
    // names. A dangling link fails at stat, and S_ISDIR judges the target.
    if (::lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode) ||
        ::stat(name.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
        return std::nullopt;
    }
    // Given no buffer, realpath allocates the result, so it is copied and then released with free.
    char* resolved = ::realpath(name.c_str(), nullptr);
    if (resolved == nullptr) {
        return std::nullopt;
    }
    fs::path target(resolved);
    std::free(resolved);
    return target;
}

unsigned linkCount(const fs::path& name) {
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) {
        return 0;
    }
    return static_cast<unsigned>(status.st_nlink);
}

#endif

bool sameFile(const fs::path& one, const fs::path& other) {
    const std::optional<FileIdentity> first = identityOf(one);
    // Without the test of `first`, two names that reach nothing would compare equal as two empty
    // optionals.
    return first && first == identityOf(other);
}

} // namespace tolvane::files
