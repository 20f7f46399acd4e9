#pragma once
// One run of the real plugin in the stand-in host: a fresh world, a working directory of the
// run's own holding the scenario's Tolvane.ini, the plugin attached as the library entry does
// it on load, the host run to the scenario's end, the plugin detached.

#include "GameWorld.h"
#include "StandInHost.h"

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace tolvane::simtool {

// The settings in force after the run, as the plugin's own store holds them (-1: absent).
struct SettingsInForce {
    bool enabled = false;
    float normalSpeed = 0.0f;
    float hintSpeed = 0.0f;
    bool hintWind = false;
};

struct RunRecord {
    std::unique_ptr<sim::GameWorld> world; // the world as the run left it
    sim::ScriptState stateAtEnd{};         // the script's state just before detaching
    SettingsInForce settings;
    sim::Millis endedAt = 0; // virtual time when the plugin was detached
};

// Files a run writes or leaves in its directory; removed before a run so nothing is appended.
inline constexpr std::array runFiles{"Tolvane.ini", "Tolvane.log", "timeline.csv", "trace.csv",
                                     "wind.svg"};

// Runs the scenario with the plugin in `directory` (created when missing; the files above are
// removed first). The current directory is `directory` during the run and restored after it,
// also on an exception. The host's trace and errors stay readable until its next reset.
// Throws std::filesystem::filesystem_error when the directory or the settings file cannot be
// made.
RunRecord runPlugin(const sim::Scenario& scenario, const std::filesystem::path& directory);

// The hook calls of the last run, in order.
std::span<const sim::TraceEntry> lastTrace();

// The misuses of the hook the host noticed in the last run.
std::span<const sim::HostError> lastErrors();

} // namespace tolvane::simtool
