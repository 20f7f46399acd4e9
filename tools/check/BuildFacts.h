#pragma once
// What the checker takes from the project at build time.

#include <string_view>

namespace tolvane {

// The release version, as the project's CMake file sets it.
std::string_view releaseVersion();

// The simulator's default walk, tools/sim/scenarios/default.json.
std::string_view defaultWalkJson();

} // namespace tolvane
