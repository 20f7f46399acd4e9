/*
 * Looks up game functions in a fixed catalogue and formats their hashes for messages. A lookup by
 * hash goes through a table built from the catalogue at compile time, while one by name scans the
 * catalogue in order. Both return pointers into the catalogue itself, which is constant and lives
 * as long as the program, or null when nothing matches.
 */
#include "Natives.h"

#include "NativeHashes.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace tolvane::sim {
namespace {

namespace h = native_hash;

// Each hash must occur once: two equal ones share a slot under every multiplier, so the
// compile-time search below could never succeed.
constexpr std::array catalogue{
    NativeInfo{"getPlayerCharacter", h::getPlayerCharacter, 0},
    NativeInfo{"getEntityPosition", h::getEntityPosition, 3},
    NativeInfo{"getTargetPoint", h::getTargetPoint, 0},
    NativeInfo{"isTargetPointSet", h::isTargetPointSet, 0},
    NativeInfo{"isMissionActive", h::isMissionActive, 0},
    NativeInfo{"isRadarHidden", h::isRadarHidden, 0},
    NativeInfo{"getWindSpeed", h::getWindSpeed, 0},
    NativeInfo{"setWindSpeed", h::setWindSpeed, 1},
    NativeInfo{"setWindDirection", h::setWindDirection, 1},
    NativeInfo{"readTimerA", h::readTimerA, 0},
    NativeInfo{"setTimerA", h::setTimerA, 1},
    NativeInfo{"readTimerB", h::readTimerB, 0},
    NativeInfo{"setTimerB", h::setTimerB, 1},
    NativeInfo{"hashName", h::hashName, 1},
    NativeInfo{"isControlJustPressed", h::isControlJustPressed, 2},
    NativeInfo{"makeLiteralText", h::makeLiteralText, 3},
    NativeInfo{"displayTextStep1", h::displayTextStep1, 1},
    NativeInfo{"displayTextStep2", h::displayTextStep2, 0},
    NativeInfo{"displayTextStep3", h::displayTextStep3, 0},
};

template <typename Predicate>
const NativeInfo* findIf(Predicate predicate) {
    const auto* found = std::find_if(catalogue.begin(), catalogue.end(), predicate);
    return found == catalogue.end() ? nullptr : found;
}

// Every game call looks its function up by hash, so the lookup is one multiplication and one
// comparison: a multiplier, found when compiling, under which the top bits of the nineteen hashes
// all differ picks each one's slot in a table of 64.
constexpr int slotBits = 6;
constexpr std::size_t slotCount = std::size_t{1} << slotBits;

constexpr std::size_t slotOf(std::uint64_t hash, std::uint64_t multiplier) {
    // The product wraps modulo 2^64 and the shift by 58 leaves its top six bits, a slot from 0 to
    // 63. With the starting multiplier, hash 1 gives a product beginning 0x9E, binary 10011110,
    // hence slot 39.
    return static_cast<std::size_t>((hash * multiplier) >> (64 - slotBits));
}

// Stops at the first slot claimed twice, since one collision rules the multiplier out.
constexpr bool separates(std::uint64_t multiplier) {
    std::array<bool, slotCount> taken{};
    for (const NativeInfo& info : catalogue) {
        const std::size_t slot = slotOf(info.hash, multiplier);
        if (taken[slot]) {
            return false;
        }
        taken[slot] = true;
    }
    return true;
}

constexpr std::uint64_t slotMultiplier = [] {
    std::uint64_t multiplier = 0x9E3779B97F4A7C15; // odd, with its bits spread
    while (!separates(multiplier)) {
        // Adding 2 keeps the multiplier odd, and multiplying by an odd number modulo 2^64 maps
        // different hashes to different products.
        multiplier += 2;
    }
    return multiplier;
}();

constexpr std::array<const NativeInfo*, slotCount> bySlot = [] {
    std::array<const NativeInfo*, slotCount> slots{};
    for (const NativeInfo& info : catalogue) {
        // No entry overwrites another, because the chosen multiplier has passed separates(); slots
        // that no entry claims stay null.
        slots[slotOf(info.hash, slotMultiplier)] = &info;
    }
    return slots;
}();

} // namespace

std::span<const NativeInfo> natives() {
    return catalogue;
}

const NativeInfo* findNative(std::uint64_t hash) {
    const NativeInfo* found = bySlot[slotOf(hash, slotMultiplier)];
    // An unknown hash also lands in some slot, perhaps an occupied one, so the full hash has to be
    // compared.
    return found != nullptr && found->hash == hash ? found : nullptr;
}

const NativeInfo* findNative(std::string_view name) {
    return findIf([name](const NativeInfo& info) { return info.name == name; });
}

std::string hexWord(std::uint64_t word) {
    // Nineteen bytes hold "0x", sixteen digits and the terminating zero; 255 becomes
    // 0x00000000000000FF.
    std::array<char, 19> digits{};
    std::snprintf(digits.data(), digits.size(), "0x%016llX", static_cast<unsigned long long>(word));
    return digits.data();
}

std::string describeNative(std::uint64_t hash) {
    const NativeInfo* native = findNative(hash);
    return native == nullptr ? hexWord(hash)
                             : std::string(native->name) + " (" + hexWord(hash) + ")";
}

} // namespace tolvane::sim
