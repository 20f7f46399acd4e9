#pragma once
// When the plugin's script ended, as its calls and the run's phases show it, apart from what the
// run tells its readers. A script gives way only by waiting: one whose last call of the run was
// not a wait ended in that call's frame (it returned, let an exception escape or was abandoned),
// and one whose last wait was over on a frame before the unload ended in that frame, as it made
// no call there. A script not yet resumed since its registration counts as waiting from then.

#include "CallRecord.h"
#include "RunReader.h"
#include "Scenario.h"

#include <optional>

namespace tolvane::restatement {

class ScriptEndFacts final : public run::RunReader {
  public:
    // `scenario` must outlive the facts: its frames tell when a wait was over.
    explicit ScriptEndFacts(const sim::Scenario& scenario);

    void enterPhase(run::RunPhase phase) override;
    void read(const sim::CallRecord& call) override;

    // The start of the frame the script ended in, if it ended before the plugin was unloaded at
    // `unloadAt`; none for a script never registered.
    std::optional<sim::Millis> endedAt(sim::Millis unloadAt) const;

  private:
    // The script's last call: its frame, and for a wait (or the registration) the time from
    // which a frame resumes the script.
    struct LastCall {
        sim::Millis at = 0;
        std::optional<sim::Millis> resumesFrom;
    };

    const sim::Scenario& scenario_;
    run::RunPhase phase_ = run::RunPhase::Load;
    std::optional<LastCall> last_;
};

} // namespace tolvane::restatement
