/*
 * Decides when a long run shows its progress and words that line, purely from the times the caller
 * passes in; the caller has to remember when it last showed one.
 */
#include "RunProgress.h"

#include <algorithm>

namespace tolvane::sim_tool {

bool progressDue(double elapsed, std::optional<double> shownAt, bool terminal) {
    if (elapsed <= progressAfterSeconds) {
        return false;
    }
    const double every = terminal ? progressEveryOnTerminal : progressEveryInLog;
    return !shownAt || elapsed - *shownAt >= every;
}

std::string progressText(sim::Millis now, sim::Millis end) {
    const sim::Millis reached = std::clamp<sim::Millis>(now, 0, end);
    // A run of zero length counts as complete, which also keeps the division away from zero.
    const sim::Millis percent = end > 0 ? reached * 100 / end : 100;
    return std::to_string(reached / 1000) + " of " + std::to_string(end / 1000) +
           " virtual seconds run (" + std::to_string(percent) + "%)";
}

} // namespace tolvane::sim_tool
