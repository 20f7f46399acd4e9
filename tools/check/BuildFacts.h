#pragma once
// What the checker takes from the project at build time.

#include <string_view>

namespace tolvane {

// The simulator's default walk, tools/sim/scenarios/default.json.
std::string_view defaultWalkJson();

} // namespace tolvane
