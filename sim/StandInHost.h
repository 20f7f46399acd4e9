#pragma once
// The stand-in script hook: runs one registered script in a script context of its own on a
// virtual clock, frame by frame, answers its game calls from a GameWorld and hands every hook
// call to the readers attached, as it happens. Deterministic: nothing depends on wall time or
// on threads.

#include "CallRecord.h"
#include "GameWorld.h"
#include "HookTypes.h"
#include "ScriptContext.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tolvane::sim {

// Game calls a script may begin between two resumptions before the host abandons it (see
// limitGameCallsPerResume): far beyond any pass of the plugin, so only a script that would hold
// the game for ever meets it.
inline constexpr std::size_t watchdogGameCalls = 10'000;

enum class ScriptState {
    None,         // no script registered
    Running,      // the script is executing (seen only from inside it)
    Waiting,      // registered and waiting to be started or resumed
    Finished,     // the script function returned
    Unregistered, // scriptUnregister stopped it
    Abandoned     // the host gave up on it: too many game calls without giving way
};

// What went wrong in a misuse of the hook that the host noticed and survived.
enum class HostErrorKind {
    ResetInsideScript,        // reset called from inside the script
    RunFrameInsideScript,     // runFrame called from inside the script
    RegisterWithoutScript,    // scriptRegister without a script function
    RegisterInsideScript,     // scriptRegister from inside the script
    RegisterReplacesScript,   // scriptRegister while another script is registered
    UnregisterWithoutScript,  // scriptUnregister with no script registered
    UnregisterOtherModule,    // scriptUnregister of another module than the script's
    WaitWithCallOpen,         // scriptWait between nativeInit and nativeCall
    RegisterWithoutHandler,   // keyboardHandlerRegister without a handler
    RegisterReplacesHandler,  // keyboardHandlerRegister while another is registered
    UnregisterUnknownHandler, // keyboardHandlerUnregister of a handler not registered
    InitWithCallOpen,         // nativeInit between nativeInit and nativeCall
    PushWithoutInit,          // nativePush64 without nativeInit
    PushBeyondCapacity,       // nativePush64 past ArgumentWords::capacity words
    CallWithoutInit,          // nativeCall without nativeInit
    NoWorld,                  // a native call with no game world to answer it
    ExceptionEscaped,         // an exception escaped the script function
    Abandoned,                // the watchdog gave up on a script that never gave way
};

// A misuse of the hook that the host noticed and survived.
struct HostError {
    Millis at = 0;
    HostErrorKind kind = HostErrorKind::NoWorld;
    std::string message; // for people: what was called and with what
};

class StandInHost {
  public:
    // The one host of the process, as the hook's functions reach it (on every call the plugin
    // makes, so it is inline).
    static StandInHost& instance() {
        static StandInHost host;
        return host;
    }

    // Drops any script (without resuming it), keyboard handler and readers, clears the errors
    // and sets the clock to 0. Game calls are answered by `world` (none: they are errors); a
    // fresh run needs a fresh world, as the world's own state is not rewound.
    void reset(GameWorld* world);

    // Virtual time: the start of the frame being run, or of the next one between frames.
    Millis now() const { return now_; }
    // The calendar clock's reading at virtual time 0: the world's scenario start, or the default.
    std::int64_t calendarStart() const;
    // The world's frame length, or 33 ms without a world.
    Millis frameLength() const;

    // Runs one frame at now(): delivers the world's key events due on it, resumes the script if
    // its wait is over, then moves the clock on by one frame.
    void runFrame();
    // Runs this many frames.
    void runFrames(int count);
    // Runs frames while now() is earlier than `end`.
    void runUntil(Millis end);

    // Hands a key event to the registered keyboard handler; false when there is none.
    bool deliverKey(const KeyEvent& event);

    // Where the registered script stands.
    ScriptState scriptState() const { return state_; }
    // Module handle given with the last script registration.
    hook::ModuleHandle scriptModule() const { return module_; }
    // Whether a keyboard handler is registered.
    bool hasKeyboardHandler() const { return keyboardHandler_ != nullptr; }
    // Earliest virtual time at which a waiting script is resumed, on the first frame that starts
    // then or later (meaningless in other states).
    Millis resumeAt() const { return resumeAt_; }

    // Hands every hook call from now on to `reader` too, in order, until it is removed or the
    // host reset. The host itself keeps no call.
    void addReader(TraceReader& reader);
    // Stops handing calls to `reader`.
    void removeReader(TraceReader& reader);
    // How many waits the plugin asked for since reset, and the milliseconds of the last one.
    std::uint64_t waits() const { return waits_; }
    hook::Dword lastWait() const { return lastWait_; }
    // Every misuse noticed since reset, in order.
    const std::vector<HostError>& errors() const { return errors_; }

    // A watchdog: a script that begins more than `calls` game calls after it was last resumed
    // is abandoned where it stands (never resumed again, its stack dropped), with an error,
    // instead of holding the game for ever. 0, the default after reset, sets no limit.
    void limitGameCallsPerResume(std::size_t calls) { callLimit_ = calls; }

    // The eight hook functions, as HookExports.cpp forwards them.
    void registerScript(hook::ModuleHandle module, hook::ScriptFunction* script);
    void unregisterScript(hook::ModuleHandle module);
    void wait(hook::Dword milliseconds);
    void registerKeyboardHandler(hook::KeyboardHandlerFunction* handler);
    void unregisterKeyboardHandler(hook::KeyboardHandlerFunction* handler);
    void beginNative(hook::Uint64 hash);
    void pushArgument(hook::Uint64 argument);
    hook::Uint64* callNative();

  private:
    static void scriptEntry(void* host);
    void record(HookCallKind kind, std::uint64_t value);
    void handToReaders(const CallRecord& call);
    void handFailureToReaders(std::string_view failure);
    void initWithCallOpen(hook::Uint64 hash);
    void pushRefused(hook::Uint64 argument);
    void unanswered(HostErrorKind kind);
    void error(HostErrorKind kind, std::string message);
    void dropScript();
    void abandonScript();
    bool insideScript() const { return insideScript_; }

    GameWorld* world_ = nullptr;
    Millis now_ = 0;
    hook::ScriptFunction* script_ = nullptr;
    hook::ModuleHandle module_ = nullptr;
    std::unique_ptr<ScriptContext> context_;
    ScriptState state_ = ScriptState::None;
    bool insideScript_ = false;
    Millis resumeAt_ = 0;
    hook::KeyboardHandlerFunction* keyboardHandler_ = nullptr;
    std::size_t callLimit_ = 0;
    std::size_t callsSinceResume_ = 0;
    std::uint64_t waits_ = 0;
    hook::Dword lastWait_ = 0;
    bool callOpen_ = false;
    CallRecord openCall_; // the game call being made or last made, with its answer
    CallRecord hookCall_; // the last call of another kind: no arguments, no answer
    std::vector<TraceReader*> readers_;
    std::vector<HostError> errors_;
};

} // namespace tolvane::sim
