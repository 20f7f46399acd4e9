#pragma once
// The plugin's promises, checked on what a run left: the hook calls it made (with what the game
// answered), the texts shown, the log, the settings store and the host's own records. Each rule
// is restated here from the promise; nothing of the plugin is called to decide.

#include "ExploreRun.h"
#include "Scenario.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::explore {

struct Property {
    std::string_view name;
    std::string_view promise;
};

// Every property, in the order the README lists them.
std::span<const Property> properties();

// One property that did not hold: its name, the virtual time and what was seen.
struct Violation {
    std::string property;
    sim::Millis at = 0;
    std::string detail;
};

// The violations the run shows, in the order found; empty when every property held. The calls
// are followed in order until the first one that breaks a rule, so that one is reported and the
// rest of the run is not judged against a state it has already left.
std::vector<Violation> checkProperties(const sim::Scenario& scenario, const RunOutcome& outcome);

} // namespace tolvane::explore
