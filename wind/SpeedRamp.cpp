#include "SpeedRamp.h"

#include "GameOps.h"
#include "ScriptHook.h"

#include <cmath>

namespace tolvane {

std::int32_t rampWindSpeed(float wanted, float step, float delay) {
    float current = getWindSpeed();
    const std::int32_t direction = wanted - current > 0.0f ? 1 : -1;
    if (std::fabs(wanted - current) < step) {
        return direction;
    }
    const float increment = static_cast<float>(direction) * step;
    const auto wait = static_cast<hook::Dword>(static_cast<std::int32_t>(delay));
    // The steps add up on the local value: the game's speed is read once, above.
    do {
        const float next = current + increment;
        if (next == current) {
            // Beyond 2^23 a float cannot hold a half step: the ramp would never arrive. It stops
            // where the steps stop moving the speed, and the game goes on with it.
            break;
        }
        current = next;
        setWindSpeed(current);
        scriptWait(wait);
    } while (std::fabs(wanted - current) >= step);
    return direction;
}

} // namespace tolvane
