#include "ExploreRun.h"

#include "FileBytes.h"
#include "SettingsStore.h"
#include "SimRun.h"
#include "TraceRecorder.h"

namespace tolvane::explore {

namespace {

// Hands each call to the reader made for the run's world, or keeps it.
class CallsTo final : public sim::TraceReader {
  public:
    void read(const sim::TraceEntry& entry) override {
        if (reader != nullptr) {
            reader->read(entry);
        } else {
            kept.read(entry);
        }
    }
    sim::TraceReader* reader = nullptr;
    sim::TraceRecorder kept;
};

// Whether the script made a game call, which shows it ran the settings start-up in one go.
class GameCallSeen final : public sim::TraceReader {
  public:
    void read(const sim::TraceEntry& entry) override {
        seen = seen || entry.kind == sim::HookCallKind::NativeCall;
    }
    bool seen = false;
};

} // namespace

RunOutcome runScenario(const sim::Scenario& scenario, const std::filesystem::path& directory,
                       const std::function<sim::TraceReader&(const sim::GameWorld&)>& readerFor) {
    CallsTo calls;
    GameCallSeen started;
    simtool::RunPlan plan;
    plan.readers = {&calls, &started};
    if (readerFor) {
        plan.worldMade = [&](const sim::GameWorld& world) { calls.reader = &readerFor(world); };
    }
    const auto plugin = simtool::linkedPlugin();
    simtool::RunRecord record = simtool::runPlugin(scenario, plan, *plugin, directory);

    RunOutcome outcome;
    outcome.trace = calls.kept.take();
    outcome.errors = record.cycles.back().hostErrors;
    outcome.shown = record.world->shownTexts();
    outcome.stateAtEnd = record.stateAtEnd;
    outcome.endedAt = record.endedAt;
    outcome.log = readFileBytes(directory / "Tolvane.log").value_or("");
    if (started.seen) {
        outcome.settingsStore = installedSettings();
    }
    outcome.world = std::move(record.world);
    return outcome;
}

} // namespace tolvane::explore
