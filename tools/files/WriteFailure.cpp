#include "WriteFailure.h"

#include <cerrno>

namespace tolvane::files {

std::error_code lastWriteError() {
    const int code = errno;
    return code == 0 ? std::make_error_code(std::errc::io_error)
                     : std::error_code(code, std::generic_category());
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
