#pragma once
// The record of a run of the plugin: what each load, run and unload registered and removed,
// the misuses the host noticed, where the script stood, the world as the run left it, and what
// the plugin left behind (its log and its settings store). Small: the calls themselves are
// handed to readers as they happen and kept by none of this.

#include "CallRecord.h"
#include "GameWorld.h"
#include "ScriptEnd.h"
#include "StandInHost.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::run {

// The few settings the plugin ran with that a run's summary and chart need, as its own reader
// takes them from the run's Tolvane.ini.
struct ChartSettings {
    bool enabled = false;
    float normalSpeed = 0.0f;
    float hintSpeed = 0.0f;
    bool hintWind = false;
};

struct RunRecord {
    // One load, run and unload of the plugin.
    struct Cycle {
        int number = 0;                         // 1 for the first
        std::uint64_t module = 0;               // the handle the plugin was loaded with
        std::vector<sim::CallRecord> loadCalls; // hook calls made while it loaded
        sim::ScriptState stateBeforeUnload{};
        std::optional<ScriptEnd> scriptEnd; // when and why the script ended before the unload
        std::int64_t lastWait = -1;         // milliseconds of the script's last wait; -1: none
        sim::Millis endedAt = 0; // virtual time when the plugin was unloaded (the next frame's)
        bool stopped = false;    // RunPlan::goOn ended it before its end
        std::vector<sim::CallRecord> unloadCalls; // hook calls made while it unloaded
        sim::ScriptState stateAfterUnload{};
        bool handlerLeft = false; // a keyboard handler still registered after unloading
        std::vector<sim::HostError> hostErrors;
    };

    std::unique_ptr<sim::GameWorld> world; // the last cycle's world as the run left it
    std::vector<Cycle> cycles;             // one a cycle, in order
    sim::ScriptState stateAtEnd{};         // the last cycle's stateBeforeUnload
    std::optional<ScriptEnd> scriptEnd;    // the last cycle's
    ChartSettings settings;
    sim::Millis end = 0;     // the scenario's end, or the unload time when that is earlier
    sim::Millis endedAt = 0; // the last cycle's endedAt
    bool stopped = false;    // RunPlan::goOn ended it before its end (later cycles not run)
    std::string log;         // Tolvane.log as the run left it
    // The plugin's settings store after the run; an earlier run's when this one's plugin never
    // started up.
    std::map<std::string, std::int32_t> settingsStore;
};

} // namespace tolvane::run
