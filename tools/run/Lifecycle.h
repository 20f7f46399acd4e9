#pragma once
// What a load, run and unload of the plugin registered and removed, checked against what the
// hook expects.

#include "StandInHost.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tolvane::simtool {

struct CycleReport {
    int cycle = 0;
    std::uint64_t module = 0;               // the handle the plugin was loaded with
    std::vector<sim::CallRecord> loadCalls; // hook calls made while it loaded
    sim::ScriptState stateBeforeUnload{};
    std::int64_t lastWait = -1;               // milliseconds of the script's last wait; -1: none
    std::vector<sim::CallRecord> unloadCalls; // hook calls made while it unloaded
    sim::ScriptState stateAfterUnload{};
    bool handlerLeft = false; // a keyboard handler still registered after unloading
    std::vector<sim::HostError> hostErrors;
    std::vector<std::string> problems; // what lifecycleProblems found; empty when clean
};

// The problems of a cycle: loading must register the script with the module's handle and then
// the keyboard handler, and make no other hook call; unloading must remove the script with the
// same handle and then the same handler; afterwards nothing may stay registered, and the host
// must have noticed no misuse.
std::vector<std::string> lifecycleProblems(const CycleReport& report);

// The calls' hook function names, one space apart, e.g. "scriptRegister keyboardHandlerRegister".
std::string callNames(const std::vector<sim::CallRecord>& calls);

// "none", "running", "waiting", "finished" or "unregistered".
std::string stateName(sim::ScriptState state);

} // namespace tolvane::simtool
