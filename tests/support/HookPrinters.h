#pragma once
// Readable GoogleTest output for the game operations' values: a failed comparison shows a
// position's coordinates and a text handle's number, not the bytes of an object.

#include "GameOps.h"

#include <cstdint>
#include <ostream>

namespace tolvane {

inline void PrintTo(const NativeVector& vector, std::ostream* out) {
    *out << "(" << vector.x << ", " << vector.y << ", " << vector.z << ")";
}

inline void PrintTo(TextHandle handle, std::ostream* out) {
    *out << "text handle 0x" << std::hex << static_cast<std::uint64_t>(handle) << std::dec;
}

} // namespace tolvane
