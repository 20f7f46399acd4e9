#include "SimRun.h"

#include "PluginLifecycle.h"
#include "SettingsStore.h"

#include <cstdint>
#include <fstream>
#include <system_error>

namespace tolvane::simtool {

namespace {

// The module handle the plugin is attached with; any non-null value does, as in the game.
const hook::ModuleHandle simulatedModule =
    reinterpret_cast<hook::ModuleHandle>(std::uintptr_t{0x7FF6A0000000});

// Makes `directory` the current one for its lifetime.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::filesystem::path& directory)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(directory);
    }
    ~WorkingDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

void prepareDirectory(const std::filesystem::path& directory, const sim::Scenario& scenario) {
    std::filesystem::create_directories(directory);
    for (const char* name : runFiles) {
        std::filesystem::remove(directory / name);
    }
    if (!scenario.settingsFile) {
        return;
    }
    const std::filesystem::path settings = directory / "Tolvane.ini";
    std::ofstream stream(settings, std::ios::binary);
    stream << *scenario.settingsFile;
    if (!stream.flush()) {
        throw std::filesystem::filesystem_error("cannot write", settings,
                                                std::make_error_code(std::errc::io_error));
    }
}

SettingsInForce settingsInForce() {
    return {.enabled = isSettingOn("Enabled"),
            .normalSpeed = static_cast<float>(getSetting("NormalWindSpeed")),
            .hintSpeed = static_cast<float>(getSetting("HintWindSpeed")),
            .hintWind = isSettingOn("EnalbeHintWind")};
}

} // namespace

RunRecord runPlugin(const sim::Scenario& scenario, const std::filesystem::path& directory) {
    prepareDirectory(directory, scenario);
    RunRecord record;
    record.world = std::make_unique<sim::GameWorld>(scenario);
    sim::StandInHost& host = sim::StandInHost::instance();
    // The timeline, the chart and trace.csv are all read from the trace, so it is kept.
    host.reset(record.world.get());
    host.keepTrace(true);
    {
        const WorkingDirectory inside(directory);
        attachPlugin(simulatedModule);
        host.runUntil(scenario.duration);
        record.stateAtEnd = host.scriptState();
        record.endedAt = host.now();
        detachPlugin(simulatedModule);
    }
    record.settings = settingsInForce();
    return record;
}

std::span<const sim::TraceEntry> lastTrace() {
    return sim::StandInHost::instance().trace();
}

std::span<const sim::HostError> lastErrors() {
    return sim::StandInHost::instance().errors();
}

} // namespace tolvane::simtool
