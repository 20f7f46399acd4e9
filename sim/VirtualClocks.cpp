// The plugin's two system clocks, read from the stand-in host's virtual time, so that a
// simulated run times its automatic hints and key events exactly and repeatably.
#include "StandInHost.h"
#include "TickCount.h"
#include "WallClock.h"

namespace tolvane {

namespace {
// Calendar time at virtual time 0: 2027-01-01 00:00:00 UTC.
constexpr std::int64_t simulationEpochSeconds = 1'798'761'600;
// Tick count at virtual time 0, as if the machine had been up for an hour.
constexpr std::uint32_t simulationBootTicks = 3'600'000;
} // namespace

std::int64_t wallClockSeconds() {
    return simulationEpochSeconds + sim::StandInHost::instance().now() / 1000;
}

std::uint32_t tickCount() {
    return simulationBootTicks + static_cast<std::uint32_t>(sim::StandInHost::instance().now());
}

} // namespace tolvane
