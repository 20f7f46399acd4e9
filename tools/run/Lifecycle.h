#pragma once
// What a load, run and unload of the plugin registered and removed, checked against what the
// hook expects.

#include "RunRecord.h"

#include <string>
#include <vector>

namespace tolvane::run {

// What is wrong with a cycle.
enum class LifecycleProblemKind {
    LoadCalls,   // loading made other hook calls than the two registrations
    UnloadCalls, // unloading made other hook calls than the two removals
    ScriptLeft,  // the script was still registered after unloading
    HandlerLeft, // the keyboard handler was still registered after unloading
    HookMisuses, // the host noticed misuses of the hook (listed in the cycle's hostErrors)
};

struct LifecycleProblem {
    LifecycleProblemKind kind;
    std::string text; // for people, e.g. "on unload: scriptUnregister"
};

// The problems of a cycle: loading must register the script with the module's handle and then
// the keyboard handler, and make no other hook call; unloading must remove the script with the
// same handle and then the same handler; afterwards nothing may stay registered, and the host
// must have noticed no misuse. Empty for a clean cycle.
std::vector<LifecycleProblem> lifecycleProblems(const RunRecord::Cycle& cycle);

// The calls' hook function names, one space apart, e.g. "scriptRegister keyboardHandlerRegister".
std::string callNames(const std::vector<sim::CallRecord>& calls);

// "none", "running", "waiting", "finished", "unregistered" or "abandoned".
std::string stateName(sim::ScriptState state);

} // namespace tolvane::run
