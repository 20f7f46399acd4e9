#pragma once
// The catalogue of game functions: for each, its name, its hash, the arguments it takes, the
// answer it gives and what they mean. The simulated world answers by it, and whatever reads a
// recorded call (trace.csv, the plugin's activity, the restatement) decodes the call's words by
// it; nothing else says how a game function's words are laid out.

#include "HookTypes.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tolvane::sim {

// The result slots of one game call, in the hook's own word type.
using Slots = std::array<hook::Uint64, 3>;

// What a word of a game call holds, and so how it is read.
enum class CallValueKind {
    Integer,      // a signed 32-bit number in the low half, zero above
    Milliseconds, // the same, counting milliseconds
    Float,        // a number of single precision in the low half, zero above
    Boolean,      // true where the low half is not zero
    Control,      // a control of the game, by the 32-bit hash of its name in the low half
    NameHash,     // the game's 32-bit hash of a name just handed in, in the low half
    Text,         // the address of a zero-terminated text: it differs from run to run
    TextHandle,   // a handle the game gave out for a text, all 64 bits of it
    Position,     // an answer of three slots, x, y and z, a float in the low half of each
};

// How trace.csv's meaning column shows a value: not at all, alone, or after its label.
enum class Shown { No, Bare, Labelled };

// One argument or the answer of a game function.
struct Value {
    CallValueKind kind = CallValueKind::Integer;
    std::string_view label; // what it is: the meaning column's word for it where Labelled
    Shown shown = Shown::No;
};

inline constexpr std::size_t mostArguments = 3;

struct GameFunction {
    std::string_view name;
    std::uint64_t hash = 0;
    std::array<Value, mostArguments> argumentList{};
    std::size_t argumentCount = 0;
    std::optional<Value> result; // none for a function that answers nothing

    // The arguments it takes, in push order.
    constexpr std::span<const Value> arguments() const {
        return {argumentList.data(), argumentCount};
    }
    // Whether its argument at `index` is the address of a text.
    constexpr bool takesTextAt(std::size_t index) const {
        return index < argumentCount && argumentList[index].kind == CallValueKind::Text;
    }
};

// How many result slots an answer of this kind fills.
constexpr std::size_t slotsFilled(CallValueKind kind) {
    return kind == CallValueKind::Position ? 3 : 1;
}

// All nineteen game functions, in a fixed order.
std::span<const GameFunction> gameFunctions();

// The entry with this hash, or nullptr when the catalogue knows no such function.
const GameFunction* findGameFunction(std::uint64_t hash);

// The entry with this name (as the plugin names the function), or nullptr.
const GameFunction* findGameFunction(std::string_view name);

// A 64-bit word as 0x and sixteen upper-case hexadecimal digits.
std::string hexWord(std::uint64_t word);

// "name (0x...)" for a known hash, "0x..." for any other.
std::string describeGameFunction(std::uint64_t hash);

// The game's 32-bit hash of a name: Jenkins' one-at-a-time over the lower-cased bytes.
constexpr std::uint32_t nameHash(std::string_view name) {
    std::uint32_t hash = 0;
    for (const char character : name) {
        const auto byte = static_cast<unsigned char>(character);
        hash += (byte >= 'A' && byte <= 'Z') ? byte + ('a' - 'A') : byte;
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    return hash;
}

// The control that reveals the HUD, the one control the game tells as just pressed.
inline constexpr std::string_view revealHudControlName = "INPUT_REVEAL_HUD";

// The name whose hash this is, where it is one the catalogue knows; otherwise none.
std::optional<std::string_view> knownName(std::uint32_t hash);

// Reading one word as a value of its kind: the values of 32 bits sit in the low half.
constexpr std::uint32_t lowHalf(std::uint64_t word) {
    return static_cast<std::uint32_t>(word);
}
constexpr std::int32_t integerIn(std::uint64_t word) {
    return static_cast<std::int32_t>(lowHalf(word));
}
constexpr float floatIn(std::uint64_t word) {
    return std::bit_cast<float>(lowHalf(word));
}
constexpr bool booleanIn(std::uint64_t word) {
    return lowHalf(word) != 0;
}

// A position as the game answers it.
struct SlotPosition {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
constexpr SlotPosition positionIn(const Slots& slots) {
    return {floatIn(slots[0]), floatIn(slots[1]), floatIn(slots[2])};
}

} // namespace tolvane::sim
