#pragma once
// One hook call as the stand-in host saw it, read through the catalogue of game functions, and
// what reads such calls as a run makes them.

#include "GameFunctions.h"
#include "Scenario.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace tolvane::sim {

enum class HookCallKind {
    ScriptRegister,
    ScriptUnregister,
    ScriptWait,
    KeyboardHandlerRegister,
    KeyboardHandlerUnregister,
    GameCall, // a game function called through nativeInit, nativePush64 and nativeCall
};

// The hook function that makes a call of this kind; "nativeCall" for a game function's call.
inline std::string hookFunctionName(HookCallKind kind) {
    switch (kind) {
    case HookCallKind::ScriptRegister:
        return "scriptRegister";
    case HookCallKind::ScriptUnregister:
        return "scriptUnregister";
    case HookCallKind::ScriptWait:
        return "scriptWait";
    case HookCallKind::KeyboardHandlerRegister:
        return "keyboardHandlerRegister";
    case HookCallKind::KeyboardHandlerUnregister:
        return "keyboardHandlerUnregister";
    case HookCallKind::GameCall:
        break;
    }
    return "nativeCall";
}

// The argument words of one game call, held inline so that recording a call allocates
// nothing. Every game function takes at most three; a call that pushes more than fit is a
// misuse the host reports.
class ArgumentWords {
  public:
    static constexpr std::size_t capacity = 8;

    // Appends a word; false, and nothing stored, when the words are full.
    bool push_back(std::uint64_t word) {
        if (count_ == capacity) {
            return false;
        }
        words_[count_++] = word;
        return true;
    }
    // Forgets every word.
    void clear() { count_ = 0; }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::uint64_t& operator[](std::size_t index) { return words_[index]; }
    std::uint64_t operator[](std::size_t index) const { return words_[index]; }
    // The word at `index`; throws std::out_of_range past the last one.
    std::uint64_t at(std::size_t index) const {
        if (index >= count_) {
            throw std::out_of_range("no argument word " + std::to_string(index));
        }
        return words_[index];
    }
    std::uint64_t front() const { return words_[0]; }
    std::uint64_t back() const { return words_[count_ - 1]; }
    const std::uint64_t* begin() const { return words_.data(); }
    const std::uint64_t* end() const { return words_.data() + count_; }
    std::span<const std::uint64_t> words() const { return {begin(), end()}; }

    // Whether these are exactly `other`'s words, in order.
    bool operator==(std::span<const std::uint64_t> other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }
    bool operator==(const ArgumentWords& other) const { return *this == other.words(); }

  private:
    std::array<std::uint64_t, capacity> words_{};
    std::size_t count_ = 0;
};

// One hook call as the host saw it. Nothing in it allocates except the failure message, which
// only a call that failed has. The words of a game call are read through the catalogue's kinds:
// a word the call did not push, or a slot its function does not fill, reads as zero bits.
struct CallRecord {
    Millis at = 0;
    HookCallKind kind = HookCallKind::GameCall;
    std::uint64_t value = 0; // hash of a game call, milliseconds of a wait, else the address
    ArgumentWords arguments; // argument words of a game call, in push order
    Slots served{};          // result slots of a game call that returned
    std::string failure;     // message of the exception a game call threw

    // Whether this is a game call of the function with this hash.
    bool calls(std::uint64_t hash) const { return kind == HookCallKind::GameCall && value == hash; }
    // The catalogue's entry of the function called; nullptr for another kind of hook call or a
    // hash the catalogue does not know.
    const GameFunction* function() const {
        return kind == HookCallKind::GameCall ? findGameFunction(value) : nullptr;
    }

    // The argument word at `index`, zero past the last one pushed.
    std::uint64_t argument(std::size_t index) const {
        return index < arguments.size() ? arguments[index] : 0;
    }
    std::int32_t integerArgument(std::size_t index) const { return integerIn(argument(index)); }
    float floatArgument(std::size_t index) const { return floatIn(argument(index)); }
    std::uint32_t controlArgument(std::size_t index) const { return lowHalf(argument(index)); }

    std::int32_t integerResult() const { return integerIn(served[0]); }
    float floatResult() const { return floatIn(served[0]); }
    bool booleanResult() const { return booleanIn(served[0]); }
    std::uint32_t hashResult() const { return lowHalf(served[0]); }
    std::uint64_t handleResult() const { return served[0]; }
    SlotPosition positionResult() const { return positionIn(served); }
};

// Reads a run's hook calls as they happen, one at a time and in order, so that nothing has to
// keep the calls of a whole run to read them.
class TraceReader {
  public:
    virtual ~TraceReader() = default;
    // Takes the next hook call; the record is valid only during the call. Runs inside the
    // plugin's own call, so it must not throw: an exception would reach the plugin as the
    // game's.
    virtual void read(const CallRecord& call) = 0;
};

} // namespace tolvane::sim
