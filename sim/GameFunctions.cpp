/*
 * Keeps one constant table of game functions and finds its entries by hash or by name. While
 * compiling, a multiplier is searched for that gives each hash its own slot, and an index of
 * pointers into the table is then filled with it. Filling and lookup must share that multiplier
 * and the same slot computation, or entries would not be found. Nothing changes at run time, so
 * the pointers handed out stay valid throughout the run.
 */
#include "GameFunctions.h"

#include "NativeHashes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>

namespace tolvane::sim {
namespace {

namespace h = native_hash;
using enum CallValueKind;

// This helper and the next two differ only in how the value is shown; its kind alone decides how
// the word is read.
constexpr Value hidden(CallValueKind kind, std::string_view label) {
    return {kind, label, Shown::No};
}
constexpr Value bare(CallValueKind kind, std::string_view label) {
    return {kind, label, Shown::Bare};
}
constexpr Value labelled(CallValueKind kind, std::string_view label) {
    return {kind, label, Shown::Labelled};
}

// The count is stored apart from the list, which has three elements whatever the function takes. A
// fourth argument would write past the list, which a constant expression may not do, so the
// catalogue would not compile.
constexpr GameFunction function(std::string_view name, std::uint64_t hash,
                                std::initializer_list<Value> arguments,
                                std::optional<Value> result) {
    GameFunction made{name, hash, {}, arguments.size(), result};
    std::copy(arguments.begin(), arguments.end(), made.argumentList.begin());
    return made;
}

constexpr std::optional<Value> nothing = std::nullopt;

// The array's size, the multiplier and the index all follow from these entries. Each hash may
// appear only once: two equal hashes share a slot under every multiplier, so the search for one
// could not end.
constexpr std::array catalogue{
    function("getPlayerCharacter", h::getPlayerCharacter, {}, labelled(Integer, "player")),
    function(
        "getEntityPosition", h::getEntityPosition,
        {hidden(Integer, "entity"), hidden(Integer, "alive"), hidden(Integer, "real coordinates")},
        bare(Position, "position")),
    function("getTargetPoint", h::getTargetPoint, {}, bare(Position, "target")),
    function("isTargetPointSet", h::isTargetPointSet, {}, bare(Boolean, "set")),
    function("isMissionActive", h::isMissionActive, {}, bare(Boolean, "active")),
    function("isRadarHidden", h::isRadarHidden, {}, bare(Boolean, "hidden")),
    function("getWindSpeed", h::getWindSpeed, {}, labelled(Float, "speed")),
    function("setWindSpeed", h::setWindSpeed, {labelled(Float, "speed")}, nothing),
    function("setWindDirection", h::setWindDirection, {labelled(Float, "heading")}, nothing),
    function("readTimerA", h::readTimerA, {}, bare(Milliseconds, "reading")),
    function("setTimerA", h::setTimerA, {labelled(Milliseconds, "to")}, nothing),
    function("readTimerB", h::readTimerB, {}, bare(Milliseconds, "reading")),
    function("setTimerB", h::setTimerB, {labelled(Milliseconds, "to")}, nothing),
    function("hashName", h::hashName, {hidden(Text, "name")}, bare(NameHash, "hash")),
    function("isControlJustPressed", h::isControlJustPressed,
             {labelled(Integer, "pad"), labelled(Control, "control")}, bare(Boolean, "pressed")),
    function("makeLiteralText", h::makeLiteralText,
             {hidden(Integer, "text kind"), hidden(Text, "text type"), hidden(Text, "text")},
             hidden(TextHandle, "handle")),
    function("displayTextStep1", h::displayTextStep1, {hidden(TextHandle, "handle")}, nothing),
    function("displayTextStep2", h::displayTextStep2, {}, nothing),
    function("displayTextStep3", h::displayTextStep3, {}, nothing),
};

// The names whose hashes the catalogue tells by name.
constexpr std::array knownNames{revealHudControlName};

// Every game call looks its function up by hash, so the lookup is one multiplication and one
// comparison: a multiplier, found when compiling, under which the top bits of the nineteen hashes
// all differ picks each one's slot in a table of 64.
constexpr int slotBits = 6;
constexpr std::size_t slotCount = std::size_t{1} << slotBits;

// The product wraps to 64 bits, and shifting it right by 58 leaves its top six. The slot is
// therefore 0 to 63 and needs no bounds check.
constexpr std::size_t slotOf(std::uint64_t hash, std::uint64_t multiplier) {
    return static_cast<std::size_t>((hash * multiplier) >> (64 - slotBits));
}

constexpr bool separates(std::uint64_t multiplier) {
    std::array<bool, slotCount> taken{};
    for (const GameFunction& function : catalogue) {
        const std::size_t slot = slotOf(function.hash, multiplier);
        if (taken[slot]) {
            return false;
        }
        taken[slot] = true;
    }
    return true;
}

// Steps of 2 keep the multiplier odd. An odd multiplier maps different 64-bit hashes to different
// products, so only the shift can make two of them meet.
constexpr std::uint64_t slotMultiplier = [] {
    std::uint64_t multiplier = 0x9E3779B97F4A7C15; // odd, with its bits spread
    while (!separates(multiplier)) {
        multiplier += 2;
    }
    return multiplier;
}();

// The multiplier rules out shared slots, so no entry overwrites another. The nineteen entries
// leave 45 slots null.
constexpr std::array<const GameFunction*, slotCount> bySlot = [] {
    std::array<const GameFunction*, slotCount> slots{};
    for (const GameFunction& function : catalogue) {
        slots[slotOf(function.hash, slotMultiplier)] = &function;
    }
    return slots;
}();

} // namespace

std::span<const GameFunction> gameFunctions() {
    return catalogue;
}

const GameFunction* findGameFunction(std::uint64_t hash) {
    const GameFunction* found = bySlot[slotOf(hash, slotMultiplier)];
    // An unknown hash can land on a slot in use, so the full hash is compared too; an empty slot
    // gives nullptr.
    return found != nullptr && found->hash == hash ? found : nullptr;
}

const GameFunction* findGameFunction(std::string_view name) {
    const auto* found =
        std::find_if(catalogue.begin(), catalogue.end(),
                     [name](const GameFunction& function) { return function.name == name; });
    return found == catalogue.end() ? nullptr : found;
}

std::string hexWord(std::uint64_t word) {
    // Room for "0x", sixteen digits and the terminating zero.
    std::array<char, 19> digits{};
    std::snprintf(digits.data(), digits.size(), "0x%016llX", static_cast<unsigned long long>(word));
    return digits.data();
}

std::string describeGameFunction(std::uint64_t hash) {
    const GameFunction* function = findGameFunction(hash);
    return function == nullptr ? hexWord(hash)
                               : std::string(function->name) + " (" + hexWord(hash) + ")";
}

std::optional<std::string_view> knownName(std::uint32_t hash) {
    // A hash cannot be turned back into its name, so each known name is hashed and compared. The
    // answer has the list's spelling, whatever the letter case of the name first hashed.
    for (const std::string_view name : knownNames) {
        if (nameHash(name) == hash) {
            return name;
        }
    }
    return std::nullopt;
}

} // namespace tolvane::sim
