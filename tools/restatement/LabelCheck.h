#pragma once
// The labels the timeline and the chart give the game's own events (seen, seen late, lost,
// merged, no effect), held against the calls: what the plugin read of the gates and of the
// reveal-HUD control around each event, and when its script ended, are gathered as the calls
// come, and the labels, drawn from the plugin's activity as tolvane-sim draws them, are judged
// against them once the run is over.

#include "CallRecord.h"
#include "GameEvents.h"
#include "PluginActivity.h"
#include "Properties.h"
#include "RunReader.h"
#include "Scenario.h"
#include "ScriptEndFacts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tolvane::restatement {

// What one pass read of the gates; a gate it did not get to read is unknown.
struct GateRead {
    sim::Millis at = 0;
    std::optional<bool> targetSet;
    std::optional<std::array<std::uint64_t, 2>> targetPoint; // as the game answered it
    std::optional<bool> missionActive;
    std::optional<bool> radarHidden;
    bool active = false; // it went on past the gates
};

// What the calls show around one moment at which the scenario changes a gate.
struct GateFacts {
    sim::Millis at = 0;
    GateRead world;                // the gates as the scenario has them from the moment on
    bool held = false;             // a ramp step's wait kept the pass from reading the gates
    std::optional<GateRead> last;  // the read before the first one at or after the moment
    std::optional<GateRead> first; // the first read at or after it
};

// What the calls show of one reveal-HUD press.
struct PressFacts {
    sim::Millis at = 0;
    sim::Millis frame = 0; // the frame on which the game counts it as just pressed
    bool polled = false;   // a pass polled the control on that frame
    bool pressed = false;  // and the game answered that it was
};

// Gathers the facts as the calls come; memory grows with the scenario's events only.
class GameEventFacts final : public run::RunReader {
  public:
    // `scenario` must outlive the facts.
    explicit GameEventFacts(const sim::Scenario& scenario);

    void enterPhase(run::RunPhase phase) override;
    void read(const sim::CallRecord& entry) override;

    // The facts with the pass under way taken as read; the presses in time order, the gate
    // moments in time order.
    std::vector<PressFacts> presses() const;
    std::vector<GateFacts> gates() const;
    // The start of the frame the script ended in, if it ended before the unload at `unloadAt`.
    std::optional<sim::Millis> scriptEnd(sim::Millis unloadAt) const;

  private:
    void admit(sim::Millis upTo, bool inclusive, std::optional<sim::Millis> heldFrom);
    void readGate(const sim::CallRecord& entry);
    void closeRead();

    std::vector<PressFacts> presses_;
    std::size_t nextPress_ = 0; // the first press whose frame no call has reached yet
    std::vector<GateFacts> gates_;
    std::size_t admitted_ = 0; // gate moments the calls have reached
    std::size_t attached_ = 0; // gate moments that have their first read
    std::size_t tracker_ = 0;  // gate moments whose first read is the pass under way's
    std::optional<GateRead> lastRead_;
    std::optional<GateRead> read_; // the pass under way's
    std::optional<sim::Millis> rampWaitAt_;
    ScriptEndFacts end_;
};

// The first game event whose label the facts contradict, or none. `scriptEnd`: the start of the
// frame the script ended in, if it ended; every later game event had no effect, and so had a
// press on that frame or later that no pass polled.
std::optional<Violation> checkLabels(const std::vector<outputs::GameEvent>& events,
                                     const std::vector<PressFacts>& presses,
                                     const std::vector<GateFacts>& gates,
                                     std::optional<sim::Millis> scriptEnd);

// The labels of one run drawn as tolvane-sim draws them, and checked against the calls.
class LabelCheck final : public run::RunReader {
  public:
    // `scenario` must outlive the check.
    explicit LabelCheck(const sim::Scenario& scenario);

    void enterPhase(run::RunPhase phase) override;
    void read(const sim::CallRecord& entry) override;
    // The run's word of the script's end, for the labels alone: the facts take the end from
    // the calls.
    void endScript(const run::ScriptEnd& end) override;

    // The first label the calls contradict, the plugin's activity read to `endedAt`.
    std::optional<Violation> violationAtEnd(sim::Millis endedAt) const;

  private:
    const sim::Scenario& scenario_;
    outputs::ActivityReader activity_;
    GameEventFacts facts_;
};

} // namespace tolvane::restatement
