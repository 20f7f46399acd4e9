// The plugin's three system clocks on the stand-in host's virtual time, for programs that link
// the plugin into the simulation: a simulated run then times its automatic hints, key events and
// log stamps exactly and repeatably, as the Windows simulator does for the plugin's DLL.
#include "LocalTime.h"
#include "StandInHost.h"
#include "TickCount.h"
#include "VirtualTime.h"
#include "WallClock.h"

namespace tolvane {

std::int64_t wallClockSeconds() {
    return sim::virtualCalendarSeconds(sim::StandInHost::instance());
}

std::optional<std::tm> localTimeNow() {
    return sim::brokenDownTime(sim::virtualCalendarSeconds(sim::StandInHost::instance()));
}

std::uint32_t tickCount() {
    return sim::virtualTickCount(sim::StandInHost::instance());
}

} // namespace tolvane
