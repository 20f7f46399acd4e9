/*
 * Replays the hook calls of a pass with next to no work between them. startFloorScript fills the
 * shared `words` and then registers floorScript, which loops over the chosen kind's calls;
 * scriptWait ends each pass and hands control back until the next frame.
 */
#include "FloorScript.h"

#include "GameOps.h"
#include "Heading.h"
#include "NativeHashes.h"
#include "ScriptHook.h"

#include <bit>
#include <cstdint>

namespace tolvane::bench {

namespace {

namespace native_hash = tolvane::native_hash;

// The words the plugin sends, worked out once before the script starts.
struct FloorWords {
    PassKind kind = PassKind::Active;
    hook::Uint64 speed = 0;   // 2.0, the wanted speed
    hook::Uint64 heading = 0; // from the player at the origin to the target
};

FloorWords words;

constexpr const char* revealHudControl = "INPUT_REVEAL_HUD";

hook::Uint64 floatWord(float value) {
    // Widening from 32 bits leaves the upper half of the word zero: 2.0f becomes 0x40000000.
    return std::bit_cast<std::uint32_t>(value);
}

template <typename... Words>
const hook::Uint64* call(std::uint64_t hash, Words... arguments) {
    // The order is fixed: the hash opens the call, the arguments follow from left to right, then
    // the call is made.
    nativeInit(hash);
    (nativePush64(arguments), ...);
    return nativeCall();
}

void activePass(bool reaim) {
    // Only the low 32 bits of the result are passed on, since argument words are compared with the
    // plugin's in the trace check.
    const hook::Uint64 player =
        static_cast<std::uint32_t>(call(native_hash::getPlayerCharacter)[0]);
    call(native_hash::isTargetPointSet);
    call(native_hash::isMissionActive);
    call(native_hash::isRadarHidden);
    call(native_hash::getWindSpeed);
    call(native_hash::readTimerA);
    if (reaim) {
        call(native_hash::getEntityPosition, player, hook::Uint64{1}, hook::Uint64{0});
        call(native_hash::getTargetPoint);
        call(native_hash::setWindDirection, words.heading);
        call(native_hash::setTimerA, hook::Uint64{0});
    }
    const hook::Uint64 control = static_cast<std::uint32_t>(
        call(native_hash::hashName, reinterpret_cast<std::uintptr_t>(revealHudControl))[0]);
    call(native_hash::isControlJustPressed, hook::Uint64{0}, control);
    call(native_hash::setWindSpeed, words.speed);
    scriptWait(0);
}

void inactivePass() {
    call(native_hash::getPlayerCharacter);
    call(native_hash::isTargetPointSet);
    scriptWait(0);
}

void floorScript() {
    // Never returns; the kind is set before registration, so every pass takes the same branch.
    for (;;) {
        switch (words.kind) {
        case PassKind::Active:
            activePass(false);
            break;
        case PassKind::ActiveReaim:
            activePass(true);
            break;
        case PassKind::Inactive:
            inactivePass();
            break;
        }
    }
}

} // namespace

void startFloorScript(PassKind kind, hook::ModuleHandle module) {
    const tolvane::NativeVector player{0.0f, 0.0f, 0.0f};
    const tolvane::NativeVector target{static_cast<float>(floorTarget.x),
                                       static_cast<float>(floorTarget.y), 0.0f};
    // Set before registering, so the first pass finds its arguments ready and no timed pass
    // computes them.
    words = {kind, floatWord(2.0f), floatWord(tolvane::headingBetween(player, target))};
    scriptRegister(module, floorScript);
}

} // namespace tolvane::bench
