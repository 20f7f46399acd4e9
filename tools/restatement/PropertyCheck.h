#pragma once
// Every property checked on one run: the calls read as they happen (the restatement of the
// plugin's passes, how it gives way, its registrations, what its gate reads and control polls
// show of the game's events), the rest once the run has ended (the host's errors, the script's
// state, the settings store and the log, the timeline's labels of the game's events). Nothing
// of the plugin is called to decide.

#include "CallReader.h"
#include "CallRecord.h"
#include "GameWorld.h"
#include "LabelCheck.h"
#include "Properties.h"
#include "RunReader.h"
#include "RunRecord.h"
#include "Scenario.h"
#include "SettingsReference.h"
#include "StandInHost.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::restatement {

class PropertyCheck final : public run::RunReader {
  public:
    // `scenario` and `shown` (the texts the game has shown so far) must outlive the check.
    PropertyCheck(const sim::Scenario& scenario, const std::vector<sim::ShownText>& shown);

    // Takes the next hook call of the run.
    void read(const sim::CallRecord& entry) override;
    // The run's phases and its word of the script's end, for the labels' check.
    void enterPhase(run::RunPhase phase) override;
    void endScript(const run::ScriptEnd& end) override;

    // The violations the run shows, those in the calls first: what broke first there explains
    // what the other checks see. `end` is the record of the run whose calls were read.
    PropertyResults results(const run::RunRecord& end) const;

  private:
    struct Wait {
        sim::Millis at;
        std::uint64_t milliseconds;
    };

    void checkGivingWay(const sim::CallRecord& entry);
    static Violation resumedEarly(const Wait& wait, sim::Millis at);
    static Violation tooManyCalls(sim::Millis at);

    SettingsReference settings_;
    CallReader calls_;
    LabelCheck labels_;
    // Giving way: game calls since the last wait, and the wait not yet seen honoured.
    std::size_t callsSinceWait_ = 0;
    std::optional<Wait> lastWait_;
    std::optional<Violation> givingWay_;
    // Registrations: the kinds of the first two and the last two hook calls.
    std::uint64_t hookCalls_ = 0;
    std::array<sim::HookCallKind, 2> firstKinds_{};
    std::array<sim::HookCallKind, 2> lastKinds_{};
};

} // namespace tolvane::restatement
