#pragma once
// The plugin's calls read as they happen against a restatement of its start-up and of a pass:
// the gates, the re-aim, hint start and end, the wanted speed, the ramp and the failure guard.
// The game's answers are taken from each call; the reader always knows which call must come
// next, and the first call that does not fit is reported with the property that rules it.

#include "CallRecord.h"
#include "GameWorld.h"
#include "Properties.h"
#include "Scenario.h"
#include "SettingsReference.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::restatement {

class DueCallTracker;

class CallReader final : public sim::TraceReader {
  public:
    // `shown`: the texts the game has shown so far, looked at while the calls come in.
    CallReader(const sim::Scenario& scenario, const SettingsReference& settings,
               const std::vector<sim::ShownText>& shown);
    ~CallReader() override;
    CallReader(const CallReader&) = delete;
    CallReader& operator=(const CallReader&) = delete;

    // Takes the next hook call; registrations are not this reader's concern.
    void read(const sim::CallRecord& call) override;

    // The first broken rule, or none. Reading stops there, so that the rest of the run is not
    // judged against a state it has already left.
    std::optional<Violation> violation() const;
    // The call that must come next and why, or why none may.
    std::string dueCall() const;
    const Coverage& seen() const;
    bool startedUp() const;        // the settings start-up ran
    bool unguardedFailure() const; // a game call failed where no guard catches it

  private:
    std::unique_ptr<DueCallTracker> tracker_;
};

} // namespace tolvane::restatement
