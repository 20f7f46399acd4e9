#include "InputFile.h"

#include <cerrno>
#include <cstddef>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tolvane::files {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t readBlockBytes = 64 * 1024;

// What the opened handle's kind and size say of it: a refusal, or nothing for a regular file
// within the bound.
struct Judged {
    std::optional<InputRefusal> refusal;
    std::uintmax_t size = 0;
};

#ifdef _WIN32

InputRefusal refusalOf(DWORD code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE:
        return InputRefusal::missing;
    case ERROR_ACCESS_DENIED:
        return InputRefusal::noPermission;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return InputRefusal::inUse;
    case ERROR_FILENAME_EXCED_RANGE:
        return InputRefusal::nameTooLong;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        return InputRefusal::badName;
    default:
        return InputRefusal::readFailed;
    }
}

// Whether the name is longer than the system takes: a part of more than 255 characters, or a
// whole path of more than MAX_PATH (the program does not ask for longer ones). Some systems
// (Wine among them) tell such a name only as one that is not found.
bool nameTooLong(const fs::path& file) {
    constexpr std::size_t longestPart = 255;
    for (const fs::path& part : file) {
        if (part.native().size() > longestPart) {
            return true;
        }
    }
    std::error_code failed;
    const fs::path whole = fs::absolute(file, failed);
    return !failed && whole.native().size() >= MAX_PATH;
}

Judged judge(HANDLE handle, std::uintmax_t maxBytes) {
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        break;
    case FILE_TYPE_PIPE:
        return {InputRefusal::pipe};
    default: // FILE_TYPE_CHAR (COM1, NUL, CON) and whatever the system cannot name
        return {InputRefusal::device};
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) {
        return {refusalOf(GetLastError())};
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {InputRefusal::folder};
    }
    const std::uintmax_t size =
        (std::uintmax_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    if (size > maxBytes) {
        return {InputRefusal::tooLarge};
    }
    return {std::nullopt, size};
}

InputFile readOpened(HANDLE handle, std::uintmax_t maxBytes) {
    const Judged judged = judge(handle, maxBytes);
    if (judged.refusal) {
        return {{}, judged.refusal};
    }
    InputFile read;
    read.bytes.reserve(static_cast<std::size_t>(judged.size) + 1);
    char buffer[readBlockBytes];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
            return {{}, InputRefusal::readFailed};
        }
        if (got == 0) {
            return read;
        }
        read.bytes.append(buffer, got);
        if (read.bytes.size() > maxBytes) {
            return {{}, InputRefusal::tooLarge};
        }
    }
}

#else

InputRefusal refusalOf(int code) {
    switch (code) {
    case ENOENT:
    case ENOTDIR:
        return InputRefusal::missing;
    case EACCES:
    case EPERM:
        return InputRefusal::noPermission;
    case EISDIR:
        return InputRefusal::folder;
    case ENXIO:  // a socket, or a device without its driver
    case ENODEV: // a device the system has no driver for
        return InputRefusal::device;
    case ENAMETOOLONG:
        return InputRefusal::nameTooLong;
    case ELOOP: // a circle of symbolic links
    case EILSEQ:
        return InputRefusal::badName;
    case ETXTBSY:
    case EBUSY:
        return InputRefusal::inUse;
    default:
        return InputRefusal::readFailed;
    }
}

Judged judge(int handle, std::uintmax_t maxBytes) {
    struct stat status {};
    if (::fstat(handle, &status) != 0) {
        return {refusalOf(errno)};
    }
    if (S_ISDIR(status.st_mode)) {
        return {InputRefusal::folder};
    }
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
        return {InputRefusal::pipe};
    }
    if (!S_ISREG(status.st_mode)) {
        return {InputRefusal::device};
    }
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > maxBytes) {
        return {InputRefusal::tooLarge};
    }
    return {std::nullopt, size};
}

InputFile readOpened(int handle, std::uintmax_t maxBytes) {
    const Judged judged = judge(handle, maxBytes);
    if (judged.refusal) {
        return {{}, judged.refusal};
    }
    // Opened without waiting in case it was a pipe; a regular file is read as any other.
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    InputFile read;
    read.bytes.reserve(static_cast<std::size_t>(judged.size) + 1);
    char buffer[readBlockBytes];
    for (;;) {
        const ssize_t got = ::read(handle, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return {{},
                    refusalOf(errno) == InputRefusal::folder ? InputRefusal::folder
                                                             : InputRefusal::readFailed};
        }
        if (got == 0) {
            return read;
        }
        read.bytes.append(buffer, static_cast<std::size_t>(got));
        if (read.bytes.size() > maxBytes) {
            return {{}, InputRefusal::tooLarge};
        }
    }
}

#endif

} // namespace

#ifdef _WIN32

InputFile readInputFile(const fs::path& file, std::uintmax_t maxBytes) {
    // Backup semantics let a folder be opened, so that it is told as a folder rather than as a
    // file this user may not read.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const InputRefusal refusal = refusalOf(GetLastError());
        return {{},
                refusal == InputRefusal::missing && nameTooLong(file) ? InputRefusal::nameTooLong
                                                                      : refusal};
    }
    InputFile read = readOpened(handle, maxBytes);
    CloseHandle(handle);
    return read;
}

#else

InputFile readInputFile(const fs::path& file, std::uintmax_t maxBytes) {
    // Without waiting: opening a pipe for reading would otherwise wait for a writer for ever. No
    // terminal named becomes the program's own.
    const int handle = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        return {{}, refusalOf(errno)};
    }
    InputFile read = readOpened(handle, maxBytes);
    ::close(handle);
    return read;
}

#endif

std::string sizeBoundText(std::uintmax_t maxBytes) {
    constexpr std::uintmax_t megabyte = 1024 * 1024;
    if (maxBytes >= megabyte && maxBytes % megabyte == 0) {
        return std::to_string(maxBytes / megabyte) + " MB";
    }
    return std::to_string(maxBytes) + (maxBytes == 1 ? " byte" : " bytes");
}

std::string refusalReason(InputRefusal refusal, std::uintmax_t maxBytes) {
    switch (refusal) {
    case InputRefusal::missing:
        return "there is no such file";
    case InputRefusal::folder:
        return "it is a folder, not a file";
    case InputRefusal::noPermission:
        return "you have no permission to read it";
    case InputRefusal::device:
        return "it is a device, not a file";
    case InputRefusal::pipe:
        return "it is a pipe, not a file";
    case InputRefusal::tooLarge:
        return "it is larger than " + sizeBoundText(maxBytes);
    case InputRefusal::nameTooLong:
        return "its name is too long for the system";
    case InputRefusal::badName:
        return "the system opens no file of that name";
    case InputRefusal::inUse:
        return "another program holds it open";
    case InputRefusal::readFailed:
        break;
    }
    return "the disk failed while it was read";
}

} // namespace tolvane::files
