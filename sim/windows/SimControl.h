#pragma once
// The stand-in script hook's control functions: what a host program calls to play the game's
// part around a plugin loaded from ScriptHookRDR2.dll. Plain C, so that nothing of either side's
// C++ runtime crosses the library boundary; every function catches what it could throw.

#include <cstdint>

extern "C" {

// Where the registered script stands (the values of sim::ScriptState).
enum SimScriptState : int {
    simStateNone = 0,
    simStateRunning = 1,
    simStateWaiting = 2,
    simStateFinished = 3,
    simStateUnregistered = 4,
};

// The kind of one recorded hook call (the values of sim::HookCallKind).
enum SimCallKind : int {
    simCallScriptRegister = 0,
    simCallScriptUnregister = 1,
    simCallScriptWait = 2,
    simCallKeyboardHandlerRegister = 3,
    simCallKeyboardHandlerUnregister = 4,
    simCallNative = 5,
};

// One recorded hook call: its virtual time, kind and value (module or handler address, wait
// milliseconds or native hash).
struct SimHookCall {
    std::int64_t at;
    int kind;
    std::uint64_t value;
};

// Loads the scenario file at `path`, or the built-in walk when `path` is null or empty.
// Returns 0, or -1 with the reason in simLastError().
int simLoadScenario(const char* path);
// Why the last failing control function failed; empty before any failure.
const char* simLastError();
// Length of the loaded scenario in milliseconds.
std::int64_t simScenarioDuration();
// Writes the scenario's settings file to `path`: 1 when written, 0 when the scenario has none,
// -1 when it cannot be written.
int simWriteSettingsFile(const char* path);

// Starts a run: a fresh world from the loaded scenario, no script, no handler, empty trace and
// timeline, the clock at 0 and the phase "load". Returns 0, or -1 without a scenario or when a
// script is running.
int simStartRun();
// Tags the hook calls recorded from now on with this phase name (load, run, unload...).
void simBeginPhase(const char* name);
// Runs one frame (key events, resuming the script when its wait is over) and samples the
// timeline.
void simRunFrame();
// Virtual time in milliseconds: the start of the next frame.
std::int64_t simNow();
// Where the registered script stands, a SimScriptState.
int simScriptState();
// Module handle given with the last script registration.
std::uint64_t simScriptModule();
// 1 while a keyboard handler is registered, else 0.
int simHasKeyboardHandler();

// Number of hook calls recorded in this run.
int simTraceLength();
// Copies the recorded call at `index` into `call`: 0, or -1 when there is no such call.
int simTraceCall(int index, SimHookCall* call);
// Number of hook misuses noticed in this run.
int simErrorCount();
// Message and virtual time of the misuse at `index`; empty text and 0 when there is none.
const char* simErrorText(int index);
std::int64_t simErrorTime(int index);

// Writes the recorded hook calls as CSV to `path`: 0, or -1 when it cannot be written.
int simWriteTrace(const char* path);
// Writes the per-frame timeline of the world as CSV to `path`: 0, or -1.
int simWriteTimeline(const char* path);
// Writes the texts the plugin showed on screen as CSV (at_ms, text) to `path`: 0, or -1.
int simWriteShownTexts(const char* path);
}
