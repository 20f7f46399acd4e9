#pragma once
// Runs of the real plugin in the stand-in host: a fresh world, a working directory of the run's
// own holding its Tolvane.ini, the plugin loaded as the game loads it (linked in, or its DLL in
// the Windows build), the host run to the end, the plugin unloaded; as many times as asked.

#include "GameWorld.h"
#include "Lifecycle.h"
#include "PluginLoader.h"
#include "StandInHost.h"
#include "TraceCsv.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvane::simtool {

// The settings the plugin ran with, as its own reader takes them from the run's Tolvane.ini.
struct SettingsInForce {
    bool enabled = false;
    float normalSpeed = 0.0f;
    float hintSpeed = 0.0f;
    bool hintWind = false;
};

// How the runs go, beyond the scenario.
struct RunPlan {
    int cycles = 1;                      // load, run and unload this many times
    std::optional<sim::Millis> unloadAt; // unload at this time if before the end
    std::optional<std::string> settings; // Tolvane.ini instead of the scenario's
};

struct RunRecord {
    std::unique_ptr<sim::GameWorld> world; // the last cycle's world as the run left it
    std::vector<sim::TraceEntry> trace;    // every hook call of the last cycle
    PhaseStarts phases;                    // where its run and unload phases begin
    std::vector<CycleReport> cycles;       // one a cycle, in order
    sim::ScriptState stateAtEnd{};         // the script's state just before the last unload
    SettingsInForce settings;
    sim::Millis end = 0;     // the scenario's end, or the unload time when that is earlier
    sim::Millis endedAt = 0; // virtual time when the plugin was unloaded (the next frame's)
};

// A plugin that could not be loaded; the message names the file and the reason.
class PluginLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Files a run writes or leaves in its directory; removed before a run so nothing is appended.
inline constexpr std::array runFiles{"Tolvane.ini", "Tolvane.log", "timeline.csv",  "trace.csv",
                                     "wind.svg",    "shown.csv",   "lifecycle.csv", "errors.csv"};

// The plugin linked into this program, loaded as its library entry does it.
std::unique_ptr<sim::PluginLoader> linkedPlugin();

// Runs the scenario with the plugin in `directory` (created when missing; the files above are
// removed first). The current directory is `directory` during the run and restored after it,
// also on an exception. Throws PluginLoadError when the plugin cannot be loaded, and
// std::filesystem::filesystem_error when the directory or the settings file cannot be made.
RunRecord runPlugin(const sim::Scenario& scenario, const RunPlan& plan, sim::PluginLoader& plugin,
                    const std::filesystem::path& directory);

} // namespace tolvane::simtool
