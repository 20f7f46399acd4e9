#include "ExploreRun.h"

#include "FileBytes.h"
#include "PluginLifecycle.h"
#include "SettingsStore.h"
#include "WorkingDirectory.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace tolvane::explore {

namespace {

const hook::ModuleHandle exploredModule =
    reinterpret_cast<hook::ModuleHandle>(std::uintptr_t{0x7FF6A0000000});

void prepare(const std::filesystem::path& directory, const sim::Scenario& scenario) {
    std::filesystem::remove(directory / "Tolvane.log");
    std::filesystem::remove(directory / "Tolvane.ini");
    if (scenario.settingsFile) {
        std::ofstream file(directory / "Tolvane.ini", std::ios::binary);
        file << *scenario.settingsFile;
    }
}

} // namespace

RunOutcome runScenario(const sim::Scenario& scenario, const std::filesystem::path& directory) {
    prepare(directory, scenario);
    auto world = std::make_unique<sim::GameWorld>(scenario);
    sim::StandInHost& host = sim::StandInHost::instance();
    host.reset(world.get());
    host.keepTrace(true);
    host.limitGameCallsPerResume(sim::watchdogGameCalls);
    RunOutcome outcome;
    {
        const sim::WorkingDirectory inside(directory);
        attachPlugin(exploredModule);
        host.runUntil(scenario.duration);
        outcome.stateAtEnd = host.scriptState();
        outcome.endedAt = host.now();
        detachPlugin(exploredModule);
    }
    outcome.trace = host.trace();
    outcome.errors = host.errors();
    outcome.shown = world->shownTexts();
    outcome.log = readFileBytes((directory / "Tolvane.log").string().c_str()).value_or("");
    // A game call shows the script ran, and the settings start-up with it, in one go.
    const bool started =
        std::any_of(outcome.trace.begin(), outcome.trace.end(), [](const sim::TraceEntry& entry) {
            return entry.kind == sim::HookCallKind::NativeCall;
        });
    if (started) {
        outcome.settingsStore = installedSettings();
    }
    outcome.world = std::move(world);
    return outcome;
}

} // namespace tolvane::explore
