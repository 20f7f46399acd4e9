/*
 * Subtracts two whole-second now() readings, so 10.9 s to 11.1 s counts as 1.
 */
#include "Stopwatch.h"

#include "WallClock.h"

namespace tolvane {

std::int64_t Stopwatch::now() {
    return wallClockSeconds();
}

void Stopwatch::start() {
    startTime = now();
    running = true;
}

double Stopwatch::elapsed() {
    if (!running) {
        // Stays below any interval of zero or more.
        return -1.0;
    }
    return static_cast<double>(now() - startTime);
}

} // namespace tolvane
