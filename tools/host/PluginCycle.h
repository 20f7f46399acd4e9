#pragma once
// One cycle of the plugin in the stand-in game: load it, run frames, unload it, and check that
// its library entry registered and removed exactly what the hook expects.

#include "SimControl.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tolvane::host {

// What the host saw of one load, run and unload.
struct CycleReport {
    int cycle = 0;
    std::uint64_t module = 0;           // what LoadLibrary returned; 0 when loading failed
    std::string loadError;              // why loading failed
    std::vector<SimHookCall> loadCalls; // hook calls made while the library loaded
    int stateBeforeUnload = simStateNone;
    std::int64_t lastWait = -1;           // milliseconds of the script's last wait; -1: none
    std::vector<SimHookCall> unloadCalls; // hook calls made while the library unloaded
    int stateAfterUnload = simStateNone;
    bool handlerLeft = false;            // a keyboard handler still registered after unloading
    std::vector<std::string> hostErrors; // misuses of the hook the stand-in noticed
    std::vector<std::string> problems;   // what the lifecycle check found; empty when clean
};

// Starts a fresh run, loads the plugin, runs frames until virtual time `end`, unloads it and
// checks the registrations. Returns with loadError set when the library cannot be loaded.
CycleReport runCycle(int cycle, const std::filesystem::path& plugin, std::int64_t end);

// The problems of a cycle: load must register the script with the module's handle and then the
// keyboard handler, and make no other hook call; unload must remove the script with the same
// handle and then the same handler; afterwards nothing may stay registered, and the stand-in
// must have noticed no misuse.
std::vector<std::string> lifecycleProblems(const CycleReport& report);

// "name:value" of a hook call, as lifecycle.csv lists them.
std::string describeCall(const SimHookCall& call);

} // namespace tolvane::host
