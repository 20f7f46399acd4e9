#pragma once
// The controller's numbers: its waits, when it re-aims, how it changes the wind's speed, how a
// hint's duration is counted and the control it polls. The tools' help texts state them from
// here.

#include "HookTypes.h"

#include <cstdint>

namespace tolvane::controller {

inline constexpr hook::Dword startupWait = 500;             // each of the start-up's two waits
inline constexpr std::int32_t reaimAfterMilliseconds = 500; // timer A, before a re-aim
inline constexpr float largestDirectChange = 3.0f;          // set at once; larger ones ramp
inline constexpr float rampStep = 0.5f;
inline constexpr float rampDelayMilliseconds = 100.0f;      // the wait after each ramp step
inline constexpr std::int64_t millisecondsPerSecond = 1000; // "HintDuration" to timer B
inline constexpr const char* revealHudControl = "INPUT_REVEAL_HUD";

} // namespace tolvane::controller
