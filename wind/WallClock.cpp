/*
 * Reads the system clock through std::time, whose failure value -1 survives the cast.
 */
#include "WallClock.h"

#include <ctime>

namespace tolvane {

std::int64_t wallClockSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace tolvane
