#pragma once
// One run of the real plugin for the explorer, made the one way a run is made, and everything
// the properties look at collected afterwards.

#include "CallRecord.h"
#include "GameWorld.h"
#include "Scenario.h"
#include "StandInHost.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tolvane::explore {

// What a run left.
struct RunOutcome {
    std::unique_ptr<sim::GameWorld> world;
    std::vector<sim::CallRecord> trace; // every hook call, in order
    std::vector<sim::HostError> errors;
    std::vector<sim::ShownText> shown;
    sim::ScriptState stateAtEnd{}; // just before the plugin was detached
    sim::Millis endedAt = 0;
    std::string log; // Tolvane.log as the run left it
    // The plugin's store after the run; an earlier run's when this one never started up.
    std::map<std::string, std::int32_t> settingsStore;
};

// Runs the scenario to its end with the linked plugin in `directory` (created when missing;
// the files of an earlier run there are replaced). The current directory is restored
// afterwards. The calls are kept in the outcome; or, given `readerFor`, handed as they happen to
// the reader it makes from the run's world (before the plugin loads) and not kept.
RunOutcome
runScenario(const sim::Scenario& scenario, const std::filesystem::path& directory,
            const std::function<sim::TraceReader&(const sim::GameWorld&)>& readerFor = {});

} // namespace tolvane::explore
