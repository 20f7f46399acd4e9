#pragma once

#include "GameOps.h"

namespace tolvane {

// Whole-degree heading (0 to 359) of the vector from `to` to `from`, measured from +y toward +x
// and truncated toward zero; the wind direction that points the player along the way.
float headingBetween(const NativeVector& from, const NativeVector& to);

} // namespace tolvane
