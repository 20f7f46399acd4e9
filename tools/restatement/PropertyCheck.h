#pragma once
// Every property checked on one run: the calls read as they happen (the restatement of the
// plugin's passes, how it gives way, its registrations), the rest once the run has ended (the
// host's errors, the script's state, the settings store and the log). Nothing of the plugin is
// called to decide.

#include "CallReader.h"
#include "CallRecord.h"
#include "GameWorld.h"
#include "Properties.h"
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

// What a run left beside its calls, looked at once it has ended.
struct RunEnd {
    std::span<const sim::HostError> errors;
    sim::ScriptState stateAtEnd = sim::ScriptState::None; // just before the plugin was detached
    sim::Millis endedAt = 0;
    std::string_view log;                              // Tolvane.log as the run left it
    std::map<std::string, std::int32_t> settingsStore; // the plugin's store after the run
};

class PropertyCheck final : public sim::TraceReader {
  public:
    // `scenario` and `shown` (the texts the game has shown so far) must outlive the check.
    PropertyCheck(const sim::Scenario& scenario, const std::vector<sim::ShownText>& shown);

    // Takes the next hook call of the run.
    void read(const sim::CallRecord& entry) override;

    // The violations the run shows, those in the calls first: what broke first there explains
    // what the other checks see.
    PropertyVerdict verdict(const RunEnd& end) const;

  private:
    void checkGivingWay(const sim::CallRecord& entry);

    SettingsReference settings_;
    CallReader calls_;
    // Giving way: game calls since the last wait, and the wait not yet seen honoured.
    std::size_t callsSinceWait_ = 0;
    struct Wait {
        sim::Millis at;
        std::uint64_t milliseconds;
    };
    std::optional<Wait> lastWait_;
    std::optional<Violation> givingWay_;
    // Registrations: the kinds of the first two and the last two hook calls.
    std::uint64_t hookCalls_ = 0;
    std::array<sim::HookCallKind, 2> firstKinds_{};
    std::array<sim::HookCallKind, 2> lastKinds_{};
};

} // namespace tolvane::restatement
