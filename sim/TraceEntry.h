#pragma once
// One hook call as the stand-in host saw it, and what reads such calls as a run makes them.

#include "GameWorld.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tolvane::sim {

enum class HookCallKind {
    ScriptRegister,
    ScriptUnregister,
    ScriptWait,
    KeyboardHandlerRegister,
    KeyboardHandlerUnregister,
    NativeCall,
};

// One hook call as the host saw it.
struct TraceEntry {
    Millis at = 0;
    HookCallKind kind = HookCallKind::NativeCall;
    std::uint64_t value = 0;              // hash of a native call, milliseconds of a wait
    std::vector<std::uint64_t> arguments; // argument words of a native call, in push order
    Slots served{};                       // result slots of a native call that returned
    std::string failure;                  // message of the exception a native call threw
};

// Reads a run's hook calls as they happen, one at a time and in order, so that nothing has to
// keep the calls of a whole run to read them.
class TraceReader {
  public:
    virtual ~TraceReader() = default;
    // Takes the next hook call; the entry is valid only during the call.
    virtual void read(const TraceEntry& entry) = 0;
};

} // namespace tolvane::sim
