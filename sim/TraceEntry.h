#pragma once
// One hook call as the stand-in host saw it, and what reads such calls as a run makes them.

#include "GameWorld.h"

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
    NativeCall,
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
    case HookCallKind::NativeCall:
        break;
    }
    return "nativeCall";
}

// The argument words of one native call, held inline so that recording a call allocates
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
// only a call that failed has.
struct TraceEntry {
    Millis at = 0;
    HookCallKind kind = HookCallKind::NativeCall;
    std::uint64_t value = 0; // hash of a native call, milliseconds of a wait, else the address
    ArgumentWords arguments; // argument words of a native call, in push order
    Slots served{};          // result slots of a native call that returned
    std::string failure;     // message of the exception a native call threw
};

// Reads a run's hook calls as they happen, one at a time and in order, so that nothing has to
// keep the calls of a whole run to read them.
class TraceReader {
  public:
    virtual ~TraceReader() = default;
    // Takes the next hook call; the entry is valid only during the call. Runs inside the
    // plugin's own call, so it must not throw: an exception would reach the plugin as the
    // game's.
    virtual void read(const TraceEntry& entry) = 0;
};

} // namespace tolvane::sim
