#pragma once
// A recording fake of the script hook for unit tests. It records every hook call in order and
// answers each native call with result slots that a test scripts by hash; the halves that a
// correct decoder never reads hold junk, so a wrong decode shows.

#include "HookTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace fakehook {

using Slots = std::array<hook::Uint64, 3>;

enum class CallKind { NativeInit, NativePush64, NativeCall, ScriptWait, Other };

struct HookCall {
    CallKind kind;
    std::uint64_t value; // hash, argument or milliseconds; 0 for a native call
};

// One completed native call: its hash and its argument words in push order.
struct NativeCall {
    std::uint64_t hash;
    std::vector<std::uint64_t> arguments;
};

// Readable GoogleTest output: kinds by name, words in hexadecimal.
inline void PrintTo(CallKind kind, std::ostream* out) {
    constexpr const char* names[] = {"NativeInit", "NativePush64", "NativeCall", "ScriptWait",
                                     "Other"};
    *out << names[static_cast<int>(kind)];
}

inline void PrintTo(const HookCall& call, std::ostream* out) {
    PrintTo(call.kind, out);
    *out << " 0x" << std::hex << call.value << std::dec;
}

inline void PrintTo(const NativeCall& call, std::ostream* out) {
    *out << "native 0x" << std::hex << call.hash << " (";
    for (std::size_t index = 0; index < call.arguments.size(); ++index) {
        *out << (index == 0 ? "0x" : ", 0x") << call.arguments[index];
    }
    *out << ")" << std::dec;
}

// Junk in the bits that no decoder should read.
inline constexpr std::uint64_t junkHigh = 0xA5A5A5A500000000;
inline constexpr std::uint64_t junkSlot = 0xA5A5A5A5A5A5A5A5;

// Empties the records and removes every scripted answer and responder.
void reset();

// From now on the native with this hash answers these slots (until reset).
void answer(std::uint64_t hash, const Slots& slots);
// Answers for a float, 32-bit and boolean result, with junk above bit 31.
Slots floatSlots(float value);
Slots intSlots(std::uint32_t bits);
// A responder consulted for hashes without a fixed answer; unanswered natives get junk.
void respond(std::function<Slots(const NativeCall&)> responder);

const std::vector<HookCall>& hookCalls();
const std::vector<NativeCall>& nativeCalls();
// The native calls with this hash, in order.
std::vector<NativeCall> callsTo(std::uint64_t hash);
// Milliseconds of every scriptWait, in order.
std::vector<std::uint32_t> waits();
// Values sent to the natives with this hash, decoded from their first argument as floats.
std::vector<float> floatArguments(std::uint64_t hash);

} // namespace fakehook
