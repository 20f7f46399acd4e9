#include "UsableProcessors.h"

#include <algorithm>
#include <thread>

#ifdef _WIN32
#include <bit>
#include <windows.h>
#else
#include <sched.h>
#endif

namespace tolvane::explore {

namespace {

// The processors this process's affinity allows, or 0 when the system does not say.
unsigned allowedProcessors() {
#ifdef _WIN32
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) == 0) {
        return 0;
    }
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
#else
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) {
        return 0; // more processors than a cpu_set_t holds
    }
    return static_cast<unsigned>(CPU_COUNT(&allowed));
#endif
}

} // namespace

unsigned usableProcessors() {
    const unsigned allowed = allowedProcessors();
    return std::max(allowed != 0 ? allowed : std::thread::hardware_concurrency(), 1U);
}

} // namespace tolvane::explore
