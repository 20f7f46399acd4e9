#pragma once
// A script context: a function running on a stack of its own, resumed by the host and giving
// way back to it. Boost.Context's fcontext on Linux, fibers on Windows; one source file for each.

#include <cstddef>
#include <memory>

namespace tolvane::sim {

class ScriptContext {
  public:
    using Entry = void (*)(void* argument);

    // A context that will run entry(argument) on a fresh stack of this size when first resumed.
    // The entry must not let an exception escape.
    ScriptContext(Entry entry, void* argument, std::size_t stackBytes);
    // Drops the context where it stands, without resuming it: its stack is freed without being
    // unwound, so what the script's locals hold is leaked, as in a real hook.
    ~ScriptContext();
    ScriptContext(const ScriptContext&) = delete;
    ScriptContext& operator=(const ScriptContext&) = delete;

    // From the host: runs the context until it gives way or its entry returns. Must not be
    // called once finished() is true, nor from inside the context.
    void resume();
    // From inside the context: gives way back to the caller of resume().
    void yield();
    // True once the entry has returned.
    bool finished() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Stack size of a script context: ample for a script and the handlers it calls.
inline constexpr std::size_t scriptStackBytes = std::size_t{1} << 20;

} // namespace tolvane::sim
