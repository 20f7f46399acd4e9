#pragma once
// One run of the real plugin in the stand-in host for the explorer: in a working directory of
// its own, with the trace kept and the host's watchdog set, and everything the properties look
// at collected afterwards.

#include "GameWorld.h"
#include "Scenario.h"
#include "StandInHost.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tolvane::explore {

// What a run left. The trace and the errors are the host's own, valid until the host's next
// reset (the next run); the host answers from `world` until then.
struct RunOutcome {
    std::unique_ptr<sim::GameWorld> world;
    std::span<const sim::TraceEntry> trace;
    std::span<const sim::HostError> errors;
    std::vector<sim::ShownText> shown;
    sim::ScriptState stateAtEnd{}; // just before the plugin was detached
    sim::Millis endedAt = 0;
    std::string log;                                   // Tolvane.log as the run left it
    std::map<std::string, std::int32_t> settingsStore; // the plugin's store after the run
};

// Runs the scenario to its end in `directory`, which must exist; its Tolvane.ini and
// Tolvane.log are replaced. The current directory is restored afterwards.
RunOutcome runScenario(const sim::Scenario& scenario, const std::filesystem::path& directory);

} // namespace tolvane::explore
