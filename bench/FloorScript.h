#pragma once
// The floor of a pass: a script that makes exactly the hook calls of one plugin pass, in the
// same order and with the same arguments, and nothing else. What a pass costs beyond it is the
// plugin's own work.

#include "HookTypes.h"
#include "PassKind.h"
#include "Scenario.h"

namespace tolvane::bench {

// Where the target point stands; the player stands at the origin.
inline constexpr tolvane::sim::Point floorTarget{30.0, 100.0};

// Registers the floor script for this kind of pass with the hook, as the plugin registers its
// own; each time the host resumes it, it makes one pass's calls and waits for the next frame.
void startFloorScript(PassKind kind, hook::ModuleHandle module);

} // namespace tolvane::bench
