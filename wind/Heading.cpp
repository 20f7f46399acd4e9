#include "Heading.h"

#include <cmath>
#include <cstdint>

namespace tolvane {

namespace {
// Nearest double to 1 / 3.14159265: the factor the game's wind headings have always used, not
// the full-precision reciprocal of pi. Headings are truncated, so the factor shows.
constexpr double inverseOfPiApprox = 0.31830988654751274;
} // namespace

float headingBetween(const NativeVector& from, const NativeVector& to) {
    const float dx = from.x - to.x;
    const float dy = from.y - to.y;
    // The arctangent rounded once from double precision: the value nearest the exact one, as
    // the heading table assumes. C libraries' single-precision atan2f may be a place off, which
    // moves a truncated heading by a degree now and then.
    const auto radians =
        static_cast<float>(std::atan2(static_cast<double>(dx), static_cast<double>(dy)));
    const float scaled = radians * -180.0f;
    const auto degrees = static_cast<float>(static_cast<double>(scaled) * inverseOfPiApprox);
    const auto truncated = static_cast<std::int32_t>(degrees); // -180 to 180
    return static_cast<float>((360 - truncated) % 360);
}

} // namespace tolvane
