/*
 * Keeps the latest event of each key code below 255, overwriting the one before, so the table
 * shows last states and not a history.
 */
#include "KeyboardHandler.h"

#include "TickCount.h"

namespace tolvane {

std::array<KeyState, keyStateCount> KeyStateTable{};

void KeyboardHandler(hook::Dword key, hook::Word, hook::Byte, hook::Bool, hook::Bool isWithAlt,
                     hook::Bool wasDownBefore, hook::Bool isUpNow) {
    if (key >= keyStateCount) {
        return;
    }
    KeyStateTable[key] = KeyState{tickCount(), isWithAlt, wasDownBefore, isUpNow};
}

} // namespace tolvane
