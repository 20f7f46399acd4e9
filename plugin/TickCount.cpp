/*
 * Reads a millisecond clock from Windows, or from the standard steady clock elsewhere.
 */
#include "TickCount.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <chrono>
#endif

namespace tolvane {

std::uint32_t tickCount() {
#ifdef _WIN32
    return GetTickCount();
#else
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so 4294967297 ms reads as 1.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
#endif
}

} // namespace tolvane
