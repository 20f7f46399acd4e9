/*
 * Defines the hook's C functions so that tests run without a game: each call is recorded and
 * natives get scripted answers. A native call takes three steps in order: nativeInit opens a
 * pending call, nativePush64 adds its argument words, and nativeCall files it and returns result
 * slots. Tests script the answers first and read the records afterwards; both sides share the one
 * State that reset() empties.
 */
#include "FakeHook.h"

#include "ScriptHook.h"

#include <bit>

namespace fakehook {
namespace {

struct State {
    std::vector<HookCall> hookCalls;
    std::vector<NativeCall> nativeCalls;
    NativeCall pending{};
    std::map<std::uint64_t, Slots> answers;
    std::function<Slots(const NativeCall&)> responder;
    // nativeCall returns a pointer into this array, so the slots last only until the next
    // nativeCall or reset() overwrites them.
    Slots served{};
};

State& state() {
    static State instance;
    return instance;
}

} // namespace

void reset() {
    state() = State{};
}

void answer(std::uint64_t hash, const Slots& slots) {
    state().answers[hash] = slots;
}

Slots floatSlots(float value) {
    // Only bits 0 to 31 of the first slot carry the value: 1.0f gives 0xA5A5A5A53F800000.
    return {junkHigh | std::bit_cast<std::uint32_t>(value), junkSlot, junkSlot};
}

Slots intSlots(std::uint32_t bits) {
    return {junkHigh | bits, junkSlot, junkSlot};
}

void respond(std::function<Slots(const NativeCall&)> responder) {
    state().responder = std::move(responder);
}

// The reference also shows calls made after it was taken; copy the list to keep it past reset().
const std::vector<HookCall>& hookCalls() {
    return state().hookCalls;
}

const std::vector<NativeCall>& nativeCalls() {
    return state().nativeCalls;
}

std::vector<NativeCall> callsTo(std::uint64_t hash) {
    std::vector<NativeCall> found;
    for (const NativeCall& call : state().nativeCalls) {
        if (call.hash == hash) {
            found.push_back(call);
        }
    }
    return found;
}

std::vector<std::uint32_t> waits() {
    std::vector<std::uint32_t> found;
    for (const HookCall& call : state().hookCalls) {
        if (call.kind == CallKind::ScriptWait) {
            found.push_back(static_cast<std::uint32_t>(call.value));
        }
    }
    return found;
}

std::vector<float> floatArguments(std::uint64_t hash) {
    std::vector<float> values;
    for (const NativeCall& call : callsTo(hash)) {
        // The cast drops the upper half before the bits are read as a float; at(0) throws if a
        // call had no argument.
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(call.arguments.at(0))));
    }
    return values;
}

} // namespace fakehook

using fakehook::CallKind;
using fakehook::state;

extern "C" {

void scriptRegister(hook::ModuleHandle, hook::ScriptFunction*) {
    state().hookCalls.push_back({CallKind::Other, 0});
}
void scriptUnregister(hook::ModuleHandle) {
    state().hookCalls.push_back({CallKind::Other, 0});
}
void scriptWait(hook::Dword milliseconds) {
    state().hookCalls.push_back({CallKind::ScriptWait, milliseconds});
}
void keyboardHandlerRegister(hook::KeyboardHandlerFunction*) {
    state().hookCalls.push_back({CallKind::Other, 0});
}
void keyboardHandlerUnregister(hook::KeyboardHandlerFunction*) {
    state().hookCalls.push_back({CallKind::Other, 0});
}

void nativeInit(hook::Uint64 hash) {
    state().hookCalls.push_back({CallKind::NativeInit, hash});
    // Starting afresh drops the arguments of the call before, which nativeCall leaves in place.
    state().pending = fakehook::NativeCall{hash, {}};
}

void nativePush64(hook::Uint64 argument) {
    state().hookCalls.push_back({CallKind::NativePush64, argument});
    state().pending.arguments.push_back(argument);
}

hook::Uint64* nativeCall() {
    auto& s = state();
    s.hookCalls.push_back({CallKind::NativeCall, 0});
    s.nativeCalls.push_back(s.pending);
    const auto fixed = s.answers.find(s.pending.hash);
    if (fixed != s.answers.end()) {
        s.served = fixed->second;
    } else if (s.responder) {
        s.served = s.responder(s.pending);
    } else {
        s.served = {fakehook::junkSlot, fakehook::junkSlot, fakehook::junkSlot};
    }
    return s.served.data();
}
}
