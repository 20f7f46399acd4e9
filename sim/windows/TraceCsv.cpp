/*
 * Turns a recorded trace of hook calls into CSV rows, giving the raw 64-bit words of each call a
 * readable form. For a native call the entry's value is a hash, and it selects the name, whether
 * the arguments are floats and which result slots are read. Phases are found by call index, so the
 * marks must count calls of the same trace. Phase and failure text pass through csvField, while
 * the other columns are written as they are.
 */
#include "TraceCsv.h"

#include "CsvText.h"
#include "NativeHashes.h"
#include "Natives.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace tolvane::sim {
namespace {

namespace h = native_hash;

// Drops the upper half of the word. Floats and 32-bit integers are read from the lower half.
std::uint32_t low(std::uint64_t word) {
    return static_cast<std::uint32_t>(word);
}

// Reads the lower 32 bits as the bit pattern of a float, without converting the number: 0x3F800000
// gives "1", not 1065353216.
std::string floatText(std::uint64_t word) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                            std::bit_cast<float>(low(word)));
    return error == std::errc{} ? std::string(buffer.data(), end) : hexWord(word);
}

// A 32-bit argument in decimal; anything wider (a pointer) in hex.
std::string wordText(std::uint64_t word) {
    // The shift binds tighter than the comparison. A word of 5 gives "5"; a -1 widened with its
    // sign fills the upper half and comes out in hex, while one widened with zeros gives
    // 4294967295.
    return word >> 32 == 0 ? std::to_string(low(word)) : hexWord(word);
}

// The answer holds for the whole call: all arguments of these two functions are printed as floats.
// A function that mixes floats and integers would need a decision per argument.
bool takesFloat(std::uint64_t hash) {
    return hash == h::setWindSpeed || hash == h::setWindDirection;
}

std::string argumentsText(const TraceEntry& entry) {
    std::string text;
    for (const std::uint64_t word : entry.arguments) {
        // Blanks, not commas, part the words, so the list stays one CSV field without quotes.
        if (!text.empty()) {
            text += ' ';
        }
        text += takesFloat(entry.value) ? floatText(word) : wordText(word);
    }
    return text;
}

// The result as the plugin reads it; nothing for functions whose result it ignores.
std::string resultText(const TraceEntry& entry) {
    // A failed call leaves its result column empty, whatever its slots hold.
    if (!entry.failure.empty()) {
        return {};
    }
    const Slots& slots = entry.served;
    switch (entry.value) {
    case h::getWindSpeed:
        return floatText(slots[0]);
    case h::getEntityPosition:
    case h::getTargetPoint:
        return floatText(slots[0]) + ' ' + floatText(slots[1]) + ' ' + floatText(slots[2]);
    case h::getPlayerCharacter:
    case h::readTimerA:
    case h::readTimerB:
        // Signed, so a result with all 32 bits set reads "-1". The flags and the name hash below
        // are printed unsigned.
        return std::to_string(static_cast<std::int32_t>(low(slots[0])));
    case h::isTargetPointSet:
    case h::isMissionActive:
    case h::isRadarHidden:
    case h::isControlJustPressed:
    case h::hashName:
        return std::to_string(low(slots[0]));
    case h::makeLiteralText:
        return hexWord(slots[0]);
    default:
        return {};
    }
}

// Milliseconds of a wait; the hash, module or handler address of any other call.
std::string valueText(const TraceEntry& entry) {
    return entry.kind == HookCallKind::ScriptWait ? std::to_string(entry.value)
                                                  : hexWord(entry.value);
}

// The last mark in list order that starts at or before the index wins, so marks must be in
// ascending order of firstCall. With marks at 0 and 5, call 4 belongs to the first and call 5 to
// the second; a call before the first mark gets an empty phase.
std::string phaseOf(std::size_t index, const std::vector<PhaseMark>& phases) {
    std::string phase;
    for (const PhaseMark& mark : phases) {
        if (mark.firstCall <= index) {
            phase = mark.name;
        }
    }
    return phase;
}

} // namespace

std::string callName(const TraceEntry& entry) {
    // For other kinds the value is no hash, so it must not be looked up among the natives.
    if (entry.kind != HookCallKind::NativeCall) {
        return hookFunctionName(entry.kind);
    }
    const NativeInfo* native = findNative(entry.value);
    return native == nullptr ? hexWord(entry.value) : std::string(native->name);
}

void writeTraceCsv(std::ostream& out, const std::vector<TraceEntry>& trace,
                   const std::vector<PhaseMark>& phases) {
    out << "index,phase,at_ms,call,value,arguments,result,failure\n";
    for (std::size_t index = 0; index < trace.size(); ++index) {
        const TraceEntry& entry = trace[index];
        out << index << ',' << csvField(phaseOf(index, phases)) << ',' << entry.at << ','
            << callName(entry) << ',' << valueText(entry) << ',' << argumentsText(entry) << ','
            << resultText(entry) << ',' << csvField(entry.failure) << '\n';
    }
}

} // namespace tolvane::sim
