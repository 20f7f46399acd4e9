#pragma once

#include <cstdint>

namespace tolvane {

// Calendar time in whole seconds since the epoch (UTC), or -1 when the clock cannot be read.
// Provided by whoever links the plugin: the system clock (WallClock.cpp) in the plugin and its
// tests, the virtual clock in the simulator.
std::int64_t wallClockSeconds();

} // namespace tolvane
