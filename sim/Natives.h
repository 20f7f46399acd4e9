#pragma once
// The catalogue of game functions the simulated world answers: name, hash and argument count.

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::sim {

struct NativeInfo {
    std::string_view name;
    std::uint64_t hash;
    int argumentCount;
};

// The entry with this hash, or nullptr when the world knows no such function.
const NativeInfo* findNative(std::uint64_t hash);

// The entry with this name (as the game operations name it), or nullptr.
const NativeInfo* findNative(std::string_view name);

// A 64-bit word as 0x and sixteen upper-case hexadecimal digits.
std::string hexWord(std::uint64_t word);

// "name (0x...)" for a known hash, "0x..." for any other.
std::string describeNative(std::uint64_t hash);

} // namespace tolvane::sim
