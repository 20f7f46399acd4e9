#pragma once
// Generates a scenario from a seed: what the game can do, also at awkward moments.

#include "PluginRules.h"
#include "Scenario.h"

#include <cstdint>

namespace tolvane::explore {

// The scenario of this seed; the same seed gives the same scenario everywhere.
sim::Scenario generateScenario(std::uint64_t seed);

// The game functions a generated fault may make fail: those the plugin calls only inside the
// guarded part of a pass, where a failure is caught. (The display functions fail inside the
// guard's own handler, and getPlayerCharacter and the start-up's calls outside the guard.)
bool faultIsCaught(std::uint64_t hash);

// The longest frame of a generated run.
inline constexpr sim::Millis longestFrame = 250;

// Faults on getWindSpeed and setWindSpeed begin no earlier than this, after the start-up's own
// calls of them, which lie outside the guard: the start-up waits twice, each wait ending on a
// frame at most a frame after it.
inline constexpr sim::Millis firstCaughtFaultAt =
    2 * (static_cast<sim::Millis>(restatement::startUpWait) + longestFrame);

} // namespace tolvane::explore
