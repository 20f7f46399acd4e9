#pragma once

#include "HookTypes.h"

#include <array>
#include <cstdint>

namespace tolvane {

// The latest keyboard event of one key.
struct KeyState {
    std::uint32_t time;         // tick count (milliseconds, wrapping) when it arrived
    std::int32_t isWithAlt;     // the handler's fifth argument, unchanged
    std::int32_t wasDownBefore; // its sixth
    std::int32_t isUpNow;       // its seventh

    friend bool operator==(const KeyState&, const KeyState&) = default;
};

inline constexpr std::size_t keyStateCount = 255; // key codes 0 to 254

// One entry per key code, zero at load and never cleared. Only the keyboard handler writes it.
extern std::array<KeyState, keyStateCount> KeyStateTable;

// Records a keyboard event in KeyStateTable; key codes of 255 or more are ignored.
void KeyboardHandler(hook::Dword key, hook::Word repeats, hook::Byte scanCode,
                     hook::Bool isExtended, hook::Bool isWithAlt, hook::Bool wasDownBefore,
                     hook::Bool isUpNow);

} // namespace tolvane
