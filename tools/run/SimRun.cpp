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
    // Tells the readers that the script ended.
    void endScript(const ScriptEnd& end) const {
        for (RunReader* reader : readers_) {
            reader->endScript(end);
        }
    }

  private:
    std::vector<RunReader*> readers_;
    // Held by pointer because an AttachedReader can be neither copied nor moved, which a growing
    // vector would need.
    std::vector<std::unique_ptr<AttachedReader>> attached_;
};

// The host's last error of this kind, if any.
const sim::HostError* lastError(const sim::StandInHost& host, sim::HostErrorKind kind) {
    const auto& errors = host.errors();
    const auto found =
        std::find_if(errors.rbegin(), errors.rend(),
                     [kind](const sim::HostError& error) { return error.kind == kind; });
    return found == errors.rend() ? nullptr : &*found;
}

// Why the script ended in the frame at `frame`, if it did: it returned, or an exception escaped
// it (the host then notes that in this frame), or the host abandoned it.
std::optional<ScriptEnd> endIn(const sim::StandInHost& host, sim::Millis frame, bool enabled) {
    if (host.scriptState() == sim::ScriptState::Abandoned) {
        const sim::HostError* abandoned = lastError(host, sim::HostErrorKind::Abandoned);
        return ScriptEnd{frame, ScriptEndCause::Abandoned, abandoned ? abandoned->message : ""};
    }
    if (host.scriptState() != sim::ScriptState::Finished) {
        return std::nullopt;
    }
    const sim::HostError* escaped = lastError(host, sim::HostErrorKind::ExceptionEscaped);
    if (escaped != nullptr && escaped->at == frame) {
        return ScriptEnd{frame, ScriptEndCause::ExceptionEscaped, escaped->message};
    }
    return ScriptEnd{frame, enabled ? ScriptEndCause::Returned : ScriptEndCause::Disabled, ""};
}

// What running a cycle's frames came to.
struct FramesRun {
    std::optional<ScriptEnd> scriptEnd; // when and why the script ended, if it did
    bool stopped = false;               // `goOn` ended the frames before the end
};

// Runs frames while the clock is before `end`, telling the readers when the script ends, and
// asks `goOn`, when there is one, after each goOnEvery of virtual time whether to go on.
FramesRun runFrames(sim::StandInHost& host, sim::Millis end, bool enabled,
                    const CycleReaders& readers, const std::function<bool(sim::Millis)>& goOn) {
    FramesRun run;
    sim::Millis nextQuestion = host.now() + goOnEvery;
    while (host.now() < end) {
        const sim::Millis frame = host.now();
        host.runFrame();
        if (!run.scriptEnd) {
            run.scriptEnd = endIn(host, frame, enabled);
            if (run.scriptEnd) {
                readers.endScript(*run.scriptEnd);
            }
        }
        if (goOn && host.now() >= nextQuestion) {
            nextQuestion = host.now() + goOnEvery;
            if (!goOn(host.now())) {
                run.stopped = true;
                return run;
            }
        }
    }
    return run;
}

// One load, run and unload of the plugin in the current directory; `enabled` is whether its
// settings have it enabled.
RunRecord::Cycle runCycle(sim::StandInHost& host, sim::PluginLoader& plugin, sim::Millis end,
                          bool enabled, const CycleReaders& readers,
                          const std::function<bool(sim::Millis)>& goOn) {
    RunRecord::Cycle cycle;
    sim::TraceRecorder phaseCalls; // the few calls of loading and of unloading
    {
        const AttachedReader loading(host, phaseCalls);
        readers.enter(RunPhase::Load);
        const sim::PluginLoad loaded = plugin.load();
        if (loaded.module == 0) {
            throw PluginLoadError(loaded.error);
        }
        cycle.module = loaded.module;
        cycle.loadCalls = phaseCalls.take();
    }
    const std::uint64_t waitsBefore = host.waits();
    readers.enter(RunPhase::Run);
    const FramesRun frames = runFrames(host, end, enabled, readers, goOn);
    cycle.scriptEnd = frames.scriptEnd;
    cycle.stopped = frames.stopped;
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
    const std::optional<std::string> settingsFile =
        plan.settings ? plan.settings : scenario.settingsFile;
    prepareDirectory(directory, settingsFile);
    const sim::Millis end = std::min(scenario.duration, plan.unloadAt.value_or(scenario.duration));
    sim::StandInHost& host = sim::StandInHost::instance();
    RunRecord record;
    record.end = end;
    record.settings = chartSettings(settingsFile);
    {
        const files::WorkingDirectory inside(directory);
        for (int number = 1; number <= plan.cycles; ++number) {
            // The host lets go of the old world before it is destroyed.
            auto world = std::make_unique<sim::GameWorld>(scenario);
            host.reset(world.get());
            record.world = std::move(world);
            host.limitGameCallsPerResume(plan.watchdog ? sim::watchdogGameCalls : 0);
            const CycleReaders readers(host, plan, number == plan.cycles, *record.world);
            RunRecord::Cycle cycle =
                runCycle(host, plugin, end, record.settings.enabled, readers, plan.goOn);
            cycle.number = number;
            record.stateAtEnd = cycle.stateBeforeUnload;
            record.scriptEnd = cycle.scriptEnd;
            record.endedAt = cycle.endedAt;
            record.stopped = cycle.stopped;
            record.cycles.push_back(std::move(cycle));
            if (record.stopped) {
                break;
            }
        }
    }
    record.log = readFileBytes(directory / logFileName).value_or("");
    record.settingsStore = installedSettings();
    return record;
}

} // namespace tolvane::run
