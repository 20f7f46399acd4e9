#pragma once
// The one way to run the real plugin in the stand-in host: a fresh world, a working directory
// of the run's own holding its Tolvane.ini, the plugin loaded as the game loads it (linked in,
// or its DLL in the Windows build), the host run to the end, the plugin unloaded; as many
// times as asked. The run's calls flow through the readers the caller attaches as they
// happen; the run itself keeps only what is small.

#include "LogFile.h"
#include "PluginLoader.h"
#include "RunReader.h"
#include "RunRecord.h"
#include "Scenario.h"
#include "SettingsTable.h"
#include "StandInHost.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tolvane::run {

// How the runs go, beyond the scenario, and who reads their calls.
struct RunPlan {
    int cycles = 1;                      // load, run and unload this many times
    std::optional<sim::Millis> unloadAt; // unload at this time if before the end
    std::optional<std::string> settings; // Tolvane.ini instead of the scenario's
    // Abandon a script that makes more than sim::watchdogGameCalls game calls without giving
    // way, instead of waiting for it for ever.
    bool watchdog = true;
    // Handed every call of the last cycle, in order, and told of its world and its phases.
    std::vector<RunReader*> readers;
    // Asked after each virtual second of a cycle's run, with the virtual time reached, whether
    // to go on: false ends the run there (the plugin is then unloaded as at the end). For a
    // program that shows a long run's progress, or stops one whose files cannot be written.
    std::function<bool(sim::Millis now)> goOn;
};

// The virtual time between two questions of RunPlan::goOn.
inline constexpr sim::Millis goOnEvery = 1000;

// A plugin that could not be loaded; the message names the file and the reason.
class PluginLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Files a run writes or leaves in its directory; removed before a run so nothing is appended.
inline constexpr std::array runFiles{
    settingsFileName.data(), logFileName, "timeline.csv", "trace.csv", "wind.svg", "shown.csv",
    "lifecycle.csv",         "errors.csv"};

// The plugin linked into this program, loaded as its library entry does it.
std::unique_ptr<sim::PluginLoader> linkedPlugin();

// What the plugin's own reader makes of this settings file (none: no file) as Tolvane.ini.
ChartSettings chartSettings(const std::optional<std::string>& settingsFile);

// Runs the scenario with the plugin in `directory` (created when missing; the files above are
// removed first), handing the last cycle's calls to the plan's readers as they happen, and
// records what the run left: the plugin's log and settings store among it. The
// current directory is `directory` during the run and restored after it, also on an
// exception. Throws PluginLoadError when the plugin cannot be loaded, and
// std::filesystem::filesystem_error when the directory or the settings file cannot be made.
RunRecord runPlugin(const sim::Scenario& scenario, const RunPlan& plan, sim::PluginLoader& plugin,
                    const std::filesystem::path& directory);

} // namespace tolvane::run
