/*
 * Computes a heading in whole degrees; the rounding steps matter because directionSet compares the
 * result for exact equality.
 */
#include "PluginRules.h"

#include <cmath>

namespace tolvane::restatement {

namespace {

// The heading's scale: the double nearest 1/3.14159265, the plugin's value of pi.
constexpr double inversePi = 0.31830988654751274;
constexpr std::int32_t fullCircle = 360;

} // namespace

float headingFor(float fromX, float fromY, float toX, float toY) {
    const float dx = fromX - toX;
    const float dy = fromY - toY;
    const auto arctangent =
        static_cast<float>(std::atan2(static_cast<double>(dx), static_cast<double>(dy)));
    const float scaled = arctangent * -180.0f;
    const auto degrees = static_cast<float>(static_cast<double>(scaled) * inversePi);
    const auto truncated = static_cast<std::int32_t>(degrees);
    // The truncated angle lies within -180 to 180, so the sum stays positive: -90 gives 450, then
    // 90; 0 gives 360, then 0.
    return static_cast<float>((fullCircle - truncated) % fullCircle);
}

} // namespace tolvane::restatement
