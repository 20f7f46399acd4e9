#include "SimRun.h"

#include "PluginLifecycle.h"
#include "SettingsDefaults.h"
#include "SettingsFileReading.h"
#include "SettingsLookUp.h"
#include "SettingsTable.h"
#include "TraceRecorder.h"
#include "WorkingDirectory.h"
#include "WriteFile.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace tolvane::simtool {

namespace {

// The module handle the linked plugin is attached with; any non-null value does, as in the game.
const hook::ModuleHandle simulatedModule =
    reinterpret_cast<hook::ModuleHandle>(std::uintptr_t{0x7FF6A0000000});

class LinkedPlugin : public sim::PluginLoader {
  public:
    sim::PluginLoad load() override {
        attachPlugin(simulatedModule);
        return {reinterpret_cast<std::uintptr_t>(simulatedModule), {}};
    }
    void unload() override { detachPlugin(simulatedModule); }
};

void prepareDirectory(const std::filesystem::path& directory,
                      const std::optional<std::string>& settingsFile) {
    std::filesystem::create_directories(directory);
    for (const char* name : runFiles) {
        std::filesystem::remove(directory / name);
    }
    if (settingsFile) {
        sim::writeFileBytes(directory / settingsFileName, *settingsFile);
    }
}

// Hands the host's calls to a reader while it lives, also when the run ends with an exception.
class AttachedReader {
  public:
    AttachedReader(sim::StandInHost& host, sim::TraceReader& reader)
        : host_(host), reader_(reader) {
        host_.addReader(reader_);
    }
    ~AttachedReader() { host_.removeReader(reader_); }
    AttachedReader(const AttachedReader&) = delete;
    AttachedReader& operator=(const AttachedReader&) = delete;

  private:
    sim::StandInHost& host_;
    sim::TraceReader& reader_;
};

// Where the last cycle stands, for the plan's readers; earlier cycles are read by nobody.
class Phases {
  public:
    Phases(const RunPlan& plan, bool lastCycle) : plan_(plan), lastCycle_(lastCycle) {}
    // Tells the phase readers that the calls from now on are made in `phase`.
    void enter(RunPhase phase) const {
        if (!lastCycle_) {
            return;
        }
        for (PhaseReader* reader : plan_.phaseReaders) {
            reader->enterPhase(phase);
        }
    }

  private:
    const RunPlan& plan_;
    bool lastCycle_;
};

struct CycleEnd {
    CycleReport report;
    sim::Millis endedAt = 0; // virtual time when the plugin was unloaded
};

// One load, run and unload of the plugin in the current directory.
CycleEnd runCycle(sim::StandInHost& host, sim::PluginLoader& plugin, sim::Millis end,
                  const Phases& phases) {
    CycleEnd cycle;
    CycleReport& report = cycle.report;
    sim::TraceRecorder phaseCalls; // the few calls of loading and of unloading
    {
        const AttachedReader loading(host, phaseCalls);
        phases.enter(RunPhase::Load);
        const sim::PluginLoad loaded = plugin.load();
        if (loaded.module == 0) {
            throw PluginLoadError(loaded.error);
        }
        report.module = loaded.module;
        report.loadCalls = phaseCalls.take();
    }
    {
        const std::uint64_t waitsBefore = host.waits();
        phases.enter(RunPhase::Run);
        host.runUntil(end);
        report.stateBeforeUnload = host.scriptState();
        if (host.waits() != waitsBefore) {
            report.lastWait = host.lastWait();
        }
        cycle.endedAt = host.now();
    }
    {
        const AttachedReader unloading(host, phaseCalls);
        phases.enter(RunPhase::Unload);
        plugin.unload();
        report.unloadCalls = phaseCalls.take();
    }
    report.stateAfterUnload = host.scriptState();
    report.handlerLeft = host.hasKeyboardHandler();
    report.hostErrors = host.errors();
    report.problems = lifecycleProblems(report);
    return cycle;
}

} // namespace

std::unique_ptr<sim::PluginLoader> linkedPlugin() {
    return std::make_unique<LinkedPlugin>();
}

SettingsInForce settingsInForce(const std::optional<std::string>& settingsFile) {
    const std::optional<std::string_view> bytes =
        settingsFile ? std::optional<std::string_view>(*settingsFile) : std::nullopt;
    const SettingsStore store =
        readSettingsFile(bytes, settingsFileName.data(), defaultSettings()).settings;
    const auto speed = [&store](Setting setting) {
        return static_cast<float>(valueIn(store, setting));
    };
    const auto on = [&store](Setting setting) { return isOnIn(store, setting); };
    return {.enabled = on(Setting::Enabled),
            .normalSpeed = speed(Setting::NormalWindSpeed),
            .hintSpeed = speed(Setting::HintWindSpeed),
            .hintWind = on(Setting::EnalbeHintWind)};
}

RunRecord runPlugin(const sim::Scenario& scenario, const RunPlan& plan, sim::PluginLoader& plugin,
                    const std::filesystem::path& directory) {
    const std::optional<std::string> settingsFile =
        plan.settings ? plan.settings : scenario.settingsFile;
    prepareDirectory(directory, settingsFile);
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
            host.limitGameCallsPerResume(plan.watchdog ? sim::watchdogGameCalls : 0);
            const bool lastCycle = cycle == plan.cycles;
            std::vector<std::unique_ptr<AttachedReader>> readers;
            if (lastCycle && plan.readerForWorld) {
                if (sim::TraceReader* reader = plan.readerForWorld(*record.world)) {
                    readers.push_back(std::make_unique<AttachedReader>(host, *reader));
                }
            }
            if (lastCycle) {
                for (sim::TraceReader* reader : plan.readers) {
                    readers.push_back(std::make_unique<AttachedReader>(host, *reader));
                }
                for (PhaseReader* reader : plan.phaseReaders) {
                    readers.push_back(std::make_unique<AttachedReader>(host, *reader));
                }
            }
            CycleEnd ended = runCycle(host, plugin, end, Phases(plan, lastCycle));
            ended.report.cycle = cycle;
            record.stateAtEnd = ended.report.stateBeforeUnload;
            record.endedAt = ended.endedAt;
            record.cycles.push_back(std::move(ended.report));
        }
    }
    record.settings = settingsInForce(settingsFile);
    return record;
}

} // namespace tolvane::simtool
