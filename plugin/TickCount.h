#pragma once

#include <cstdint>

namespace tolvane {

// Milliseconds since the system started, wrapping at 32 bits (Windows' tick count). Provided by
// whoever links the plugin: the system (TickCount.cpp), or the simulator's virtual clock.
std::uint32_t tickCount();

} // namespace tolvane
