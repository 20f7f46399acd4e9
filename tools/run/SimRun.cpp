#include "SimRun.h"

#include "FileBytes.h"
#include "PluginLifecycle.h"
#include "SettingsDefaults.h"
#include "SettingsFileReading.h"
#include "SettingsLookUp.h"
#include "SettingsStore.h"
#include "SettingsTable.h"
#include "TraceRecorder.h"
#include "WorkingDirectory.h"
#include "WriteFile.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace tolvane::run {

namespace {

// The module handle the linked plugin is attached with; any non-null value does, as in the game.
const hook::ModuleHandle simulatedModule =
    reinterpret_cast<hook::ModuleHandle>(std::uintptr_t{0x7FF6A0000000});

class LinkedPlugin : public sim::PluginLoader {
  public:
    sim::PluginLoad load() override {
        attachPlugin(simulatedModule);
        // The handle is non-zero, so runCycle takes the load as successful, and unload passes the
        // same one. The lifecycle check compares both script calls with this value.
        return {reinterpret_cast<std::uintptr_t>(simulatedModule), {}};
    }
    void unload() override { detachPlugin(simulatedModule); }
};

void prepareDirectory(const std::filesystem::path& directory,
                      const std::optional<std::string>& settingsFile) {
    std::filesystem::create_directories(directory);
    // The settings file is itself one of runFiles, so the removal has to come before the write
    // below. Without settings the directory is left with no settings file, even if an earlier run
    // wrote one. Removing a file that does not exist is not an error.
    for (const char* name : runFiles) {
        std::filesystem::remove(directory / name);
    }
    if (settingsFile) {
        files::writeFileBytes(directory / settingsFileName, *settingsFile);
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
    // A copy would remove the same reader from the host a second time when destroyed.
    AttachedReader(const AttachedReader&) = delete;
    AttachedReader& operator=(const AttachedReader&) = delete;

  private:
    sim::StandInHost& host_;
    sim::TraceReader& reader_;
};

// The plan's readers, for the last cycle; earlier cycles are read by nobody.
class CycleReaders {
  public:
    CycleReaders(sim::StandInHost& host, const RunPlan& plan, bool lastCycle,
                 const sim::GameWorld& world) {
        if (!lastCycle) {
            return;
        }
        readers_ = plan.readers;
        for (RunReader* reader : readers_) {
            // The reader learns of its world before it is attached, so no call can reach it ahead
            // of that.
            reader->enterWorld(world);
            attached_.push_back(std::make_unique<AttachedReader>(host, *reader));
        }
    }
    // Tells the readers that the calls from now on are made in `phase`.
    void enter(RunPhase phase) const {
        for (RunReader* reader : readers_) {
            reader->enterPhase(phase);
        }
    }

  private:
    std::vector<RunReader*> readers_;
    // Held by pointer because an AttachedReader can be neither copied nor moved, which a growing
    // vector would need.
    std::vector<std::unique_ptr<AttachedReader>> attached_;
};

// One load, run and unload of the plugin in the current directory.
RunRecord::Cycle runCycle(sim::StandInHost& host, sim::PluginLoader& plugin, sim::Millis end,
                          const CycleReaders& readers) {
    RunRecord::Cycle cycle;
    sim::TraceRecorder phaseCalls; // the few calls of loading and of unloading
    {
        // The recorder listens only inside this block and the unloading one, so the calls of the
        // run itself, which may be many, are not stored.
        const AttachedReader loading(host, phaseCalls);
        readers.enter(RunPhase::Load);
        const sim::PluginLoad loaded = plugin.load();
        // A zero module means the load failed; the exception skips both the run and the unload.
        if (loaded.module == 0) {
            throw PluginLoadError(loaded.error);
        }
        cycle.module = loaded.module;
        cycle.loadCalls = phaseCalls.take();
    }
    // Comparing the count before and after the run tells whether this cycle waited at all; if it
    // did not, lastWait keeps its -1.
    const std::uint64_t waitsBefore = host.waits();
    readers.enter(RunPhase::Run);
    host.runUntil(end);
    // Must be read before the unload, which changes the script's state.
    cycle.stateBeforeUnload = host.scriptState();
    if (host.waits() != waitsBefore) {
        cycle.lastWait = host.lastWait();
    }
    cycle.endedAt = host.now();
    {
        const AttachedReader unloading(host, phaseCalls);
        readers.enter(RunPhase::Unload);
        plugin.unload();
        cycle.unloadCalls = phaseCalls.take();
    }
    cycle.stateAfterUnload = host.scriptState();
    cycle.handlerLeft = host.hasKeyboardHandler();
    cycle.hostErrors = host.errors();
    return cycle;
}

} // namespace

std::unique_ptr<sim::PluginLoader> linkedPlugin() {
    return std::make_unique<LinkedPlugin>();
}

ChartSettings chartSettings(const std::optional<std::string>& settingsFile) {
    // The view borrows the caller's text, which outlives the reading below.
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
    // The plan's settings win whenever they are present, even as an empty text, which then writes
    // an empty file.
    const std::optional<std::string> settingsFile =
        plan.settings ? plan.settings : scenario.settingsFile;
    prepareDirectory(directory, settingsFile);
    // With a duration of 60000, an unloadAt of 20000 ends the run at 20000, and one of 90000
    // leaves it at 60000.
    const sim::Millis end = std::min(scenario.duration, plan.unloadAt.value_or(scenario.duration));
    sim::StandInHost& host = sim::StandInHost::instance();
    RunRecord record;
    record.end = end;
    {
        // Only the cycles run inside the directory. Preparing it and reading the log happen
        // outside, since a relative path would resolve to another place from within.
        const files::WorkingDirectory inside(directory);
        for (int number = 1; number <= plan.cycles; ++number) {
            // The host lets go of the old world before it is destroyed.
            auto world = std::make_unique<sim::GameWorld>(scenario);
            host.reset(world.get());
            // Moving the pointer does not move the world, so the address given to the host stays
            // valid.
            record.world = std::move(world);
            host.limitGameCallsPerResume(plan.watchdog ? sim::watchdogGameCalls : 0);
            // Declared inside the loop so that the readers are detached before the next reset.
            // With three cycles, only the third is read.
            const CycleReaders readers(host, plan, number == plan.cycles, *record.world);
            RunRecord::Cycle cycle = runCycle(host, plugin, end, readers);
            cycle.number = number;
            record.stateAtEnd = cycle.stateBeforeUnload;
            record.endedAt = cycle.endedAt;
            record.cycles.push_back(std::move(cycle));
        }
    }
    // A run that wrote no log gives an empty text, not a failure.
    record.log = readFileBytes(directory / "Tolvane.log").value_or("");
    record.settings = chartSettings(settingsFile);
    record.settingsStore = installedSettings();
    return record;
}

} // namespace tolvane::run
