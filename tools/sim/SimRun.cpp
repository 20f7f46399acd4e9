#include "SimRun.h"

#include "PluginLifecycle.h"
#include "SettingsDefaults.h"
#include "SettingsFileReading.h"
#include "WorkingDirectory.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tolvane::simtool {

namespace {

// The module handle the linked plugin is attached with; any non-null value does, as in the game.
const hook::ModuleHandle simulatedModule =
    reinterpret_cast<hook::ModuleHandle>(std::uintptr_t{0x7FF6A0000000});

// The plugin's code is part of this program, so load and unload only attach and detach it. Its
// static variables are not initialised afresh between cycles. Both calls must use the same handle.
class LinkedPlugin : public sim::PluginLoader {
  public:
    sim::PluginLoad load() override {
        attachPlugin(simulatedModule);
        return {reinterpret_cast<std::uintptr_t>(simulatedModule), {}};
    }
    void unload() override { detachPlugin(simulatedModule); }
};

// Makes `directory` the current one for its lifetime.

void prepareDirectory(const std::filesystem::path& directory,
                      const std::optional<std::string>& settingsFile) {
    std::filesystem::create_directories(directory);
    // Leftovers go first, so that a file this run does not write cannot pass for its output.
    // Removing a file that does not exist is no error.
    for (const char* name : runFiles) {
        std::filesystem::remove(directory / name);
    }
    // No settings means no file is written, whereas an empty string still creates an empty
    // Tolvane.ini.
    if (!settingsFile) {
        return;
    }
    const std::filesystem::path settings = directory / "Tolvane.ini";
    std::ofstream stream(settings, std::ios::binary);
    stream << *settingsFile;
    if (!stream.flush()) {
        throw std::filesystem::filesystem_error("cannot write", settings,
                                                std::make_error_code(std::errc::io_error));
    }
}

// What the plugin's own reader makes of the settings file (the built-in values without one).
SettingsInForce settingsInForce(const std::optional<std::string>& settingsFile) {
    const SettingsFileReading reading =
        readSettingsFile(settingsFile.value_or(""), "Tolvane.ini", defaultSettings());
    const SettingsStore& store = reading.settings;
    // As the plugin reads them: -1 for an absent name, which is off.
    const auto value = [&store](const char* name) {
        const auto found = store.find(name);
        return found == store.end() ? -1 : found->second;
    };
    // Any number other than 0 and -1 counts as on, so 5 does too.
    const auto on = [&value](const char* name) { return value(name) != -1 && value(name) != 0; };
    return {.enabled = on("Enabled"),
            .normalSpeed = static_cast<float>(value("NormalWindSpeed")),
            .hintSpeed = static_cast<float>(value("HintWindSpeed")),
            .hintWind = on("EnalbeHintWind")};
}

// The start is clamped to the size, so an index past the end gives an empty list. With 10 entries
// and first 8, the last two are returned.
std::vector<sim::TraceEntry> callsFrom(const std::vector<sim::TraceEntry>& trace,
                                       std::size_t first) {
    return {trace.begin() + static_cast<std::ptrdiff_t>(std::min(first, trace.size())),
            trace.end()};
}

// Searches from the back and gives the length of the latest wait, or -1 when there was none, which
// keeps that case apart from a wait of 0.
std::int64_t lastWait(const std::vector<sim::TraceEntry>& trace) {
    const auto found = std::find_if(trace.rbegin(), trace.rend(), [](const sim::TraceEntry& entry) {
        return entry.kind == sim::HookCallKind::ScriptWait;
    });
    return found == trace.rend() ? -1 : static_cast<std::int64_t>(found->value);
}

} // namespace

std::unique_ptr<sim::PluginLoader> linkedPlugin() {
    return std::make_unique<LinkedPlugin>();
}

RunRecord runPlugin(const sim::Scenario& scenario, const RunPlan& plan, sim::PluginLoader& plugin,
                    const std::filesystem::path& directory) {
    // The plan's settings win whenever they are present, even as an empty string.
    const std::optional<std::string> settingsFile =
        plan.settings ? plan.settings : scenario.settingsFile;
    // Has to come before the change of directory below, or a relative path would be resolved
    // inside itself.
    prepareDirectory(directory, settingsFile);
    // An unload time can only shorten the run: with a duration of 600000, 120000 ends it at 120000
    // and 700000 changes nothing.
    const sim::Millis end = std::min(scenario.duration, plan.unloadAt.value_or(scenario.duration));
    sim::StandInHost& host = sim::StandInHost::instance();
    RunRecord record;
    record.end = end;
    {
        const sim::WorkingDirectory inside(directory);
        for (int cycle = 1; cycle <= plan.cycles; ++cycle) {
            // The host lets go of the old world before it is destroyed.
            auto world = std::make_unique<sim::GameWorld>(scenario);
            host.reset(world.get());
            record.world = std::move(world);
            host.keepTrace(true); // the timeline, the chart and trace.csv are all read from it
            host.limitGameCallsPerResume(sim::watchdogGameCalls);

            CycleReport report;
            report.cycle = cycle;
            const sim::PluginLoad loaded = plugin.load();
            // A module of 0 marks a failed load. The throw abandons the remaining cycles and the
            // record.
            if (loaded.module == 0) {
                throw PluginLoadError(loaded.error);
            }
            report.module = loaded.module;
            report.loadCalls = host.trace();

            // The trace's size serves as the index where the next phase starts. If loading made 2
            // calls and the run 500, run is 2 and unload is 502.
            record.phases.run = host.trace().size();
            host.runUntil(end);
            // Read before unloading, because unloading removes the script this state describes.
            report.stateBeforeUnload = host.scriptState();
            report.lastWait = lastWait(host.trace());
            record.stateAtEnd = host.scriptState();
            record.endedAt = host.now();

            record.phases.unload = host.trace().size();
            plugin.unload();
            report.unloadCalls = callsFrom(host.trace(), record.phases.unload);
            report.stateAfterUnload = host.scriptState();
            report.handlerLeft = host.hasKeyboardHandler();
            report.hostErrors = host.errors();
            // Judged last, once the other fields of the report are filled, and before the report
            // is moved away.
            report.problems = lifecycleProblems(report);
            record.cycles.push_back(std::move(report));
        }
        // Copied after the unload so that its calls are included, and because the host is shared
        // and the next run resets it.
        record.trace = host.trace();
    }
    record.settings = settingsInForce(settingsFile);
    return record;
}

} // namespace tolvane::simtool
