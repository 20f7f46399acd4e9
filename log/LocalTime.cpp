/*
 * Reads the clock and breaks it into local time, giving nothing if either step fails.
 */
#include "LocalTime.h"

namespace tolvane {

std::optional<std::tm> localTimeNow() {
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    std::tm local{};
#ifdef _WIN32
    // The destination comes first here, unlike in localtime_r.
    if (localtime_s(&local, &now) != 0) {
        return std::nullopt;
    }
#else
    if (localtime_r(&now, &local) == nullptr) {
        return std::nullopt;
    }
#endif
    return local;
}

} // namespace tolvane
