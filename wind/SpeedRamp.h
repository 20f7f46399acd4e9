#pragma once

#include <cstdint>

namespace tolvane {

// Moves the wind speed toward `wanted` in steps of `step` (> 0), giving way to the game for
// `delay` milliseconds after each step, and stops less than one step short of it; returns +1
// when the ramp goes up, -1 otherwise.
std::int32_t rampWindSpeed(float wanted, float step, float delay);

} // namespace tolvane
