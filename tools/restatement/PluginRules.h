#pragma once
// The plugin's own numbers and its heading, stated again apart from its code: what a pass must
// do, in the words the restatement checks its calls against. Every figure of the restatement's
// messages and of its properties' texts is taken from here.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvane::restatement {

inline constexpr float startUpSpeed = 2.0f;
inline constexpr std::uint64_t startUpWait = 500;
inline constexpr std::uint64_t passWait = 0;
inline constexpr std::int32_t reaimAfter = 500; // timer A, in milliseconds
inline constexpr float largestDirectChange = 3.0f;
inline constexpr float rampStep = 0.5f;
inline constexpr std::uint64_t rampWait = 100;
inline constexpr std::int64_t millisecondsPerSecond = 1000;
inline constexpr std::uint64_t fixedTextKind = 10;       // the first argument of every literal text
inline constexpr std::size_t mostCallsBetweenWaits = 32; // game calls, before the plugin gives way
inline constexpr std::string_view revealHudControl = "INPUT_REVEAL_HUD";

// The heading the plugin must hand to the game for these positions, restated step by step: the
// vector from the target to the player, the arctangent of (dx, dy) in double precision rounded
// once to single, scaled by -180 and by 1/pi, truncated, wrapped into 0 to 359.
float headingFor(float fromX, float fromY, float toX, float toY);

} // namespace tolvane::restatement
