#include "WriteFailure.h"

#include <cerrno>
#include <cstdint>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tolvane::files {

void clearWriteError() {
    errno = 0;
#ifdef _WIN32
    SetLastError(ERROR_SUCCESS);
#endif
}

namespace {

// Less room than this on the disk is none: a stream writes blocks of a few kilobytes.
constexpr std::uintmax_t leastRoom = 64 * 1024;

// What the system says of the write that failed.
std::error_code systemWriteError() {
#ifdef _WIN32
    switch (GetLastError()) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_WRITE_PROTECT:
        return std::make_error_code(std::errc::read_only_file_system);
    case ERROR_ACCESS_DENIED:
        return std::make_error_code(std::errc::permission_denied);
    default:
        break;
    }
#endif
    const int code = errno;
    return code == 0 ? std::make_error_code(std::errc::io_error)
                     : std::error_code(code, std::generic_category());
}

// The room left on the disk that holds `folder`, or none when the system does not tell. On
// Windows asked of the folder itself: the C++ library asks of its drive's root, which under
// Wine is another disk than a folder mounted below it.
std::optional<std::uintmax_t> roomLeft(const std::filesystem::path& folder) {
#ifdef _WIN32
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(folder.c_str(), &available, nullptr, nullptr)) {
        return std::nullopt;
    }
    return available.QuadPart;
#else
    std::error_code unknown;
    const std::filesystem::space_info room = std::filesystem::space(folder, unknown);
    return unknown ? std::nullopt : std::optional<std::uintmax_t>(room.available);
#endif
}

} // namespace

std::error_code lastWriteError(const std::filesystem::path& file) {
    const std::error_code said = systemWriteError();
    if (said == std::errc::no_space_on_device) {
        return said;
    }
    std::error_code unknown;
    const std::filesystem::path folder = std::filesystem::absolute(file, unknown).parent_path();
    const std::optional<std::uintmax_t> room = roomLeft(folder);
    if (room && *room < leastRoom) {
        return std::make_error_code(std::errc::no_space_on_device);
    }
    return said;
}

std::string writeFailureReason(const std::error_code& error) {
#ifdef EDQUOT
    const bool quotaSpent = error == std::error_code(EDQUOT, std::generic_category());
#else
    const bool quotaSpent = false;
#endif
    if (error == std::errc::no_space_on_device || quotaSpent) {
        return "no space left on the device";
    }
    if (error == std::errc::read_only_file_system) {
        return "the disk takes no writes (it is read-only)";
    }
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        return "you have no permission to write there";
    }
    if (error == std::errc::no_such_file_or_directory) {
        return "its folder is missing";
    }
    if (error == std::errc::is_a_directory) {
        return "a folder has that name";
    }
    if (error == std::errc::file_too_large) {
        return "it would be larger than the system lets this program write";
    }
    return error.message();
}

void removePartialFile(const std::filesystem::path& file) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ignored))) {
        std::filesystem::remove(file, ignored);
    }
}

} // namespace tolvane::files
