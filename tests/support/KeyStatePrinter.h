#pragma once
// Readable GoogleTest output for a key's recorded state.

#include "KeyboardHandler.h"

#include <ostream>

namespace tolvane {

inline void PrintTo(const KeyState& state, std::ostream* out) {
    *out << "{time " << state.time << ", alt " << state.isWithAlt << ", was down "
         << state.wasDownBefore << ", up now " << state.isUpNow << "}";
}

} // namespace tolvane
