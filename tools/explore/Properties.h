#pragma once
// The plugin's promises, checked on what a run left: the hook calls it made (with what the game
// answered), the texts shown, the log, the settings store and the host's own records. Each rule
// is restated here from the promise; nothing of the plugin is called to decide.

#include "ExploreRun.h"
#include "Scenario.h"

#include <cstdint>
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

// What a run exercised, counted while its calls are followed.
struct Coverage {
    std::uint64_t passes = 0;
    std::uint64_t activePasses = 0;
    std::uint64_t reaims = 0;
    std::uint64_t hintStarts = 0;
    std::uint64_t hintEnds = 0;
    std::uint64_t rampSteps = 0;
    std::uint64_t rampsBack = 0;
    std::uint64_t caughtFailures = 0;

    Coverage& operator+=(const Coverage& other);
};

struct Verdict {
    std::vector<Violation> violations; // empty when every property held
    Coverage seen;
};

// The violations the run shows, those in the calls first. The calls are followed in order until the
// first one that breaks a rule, so that one is reported and the rest of the run is not judged
// against a state it has already left.
Verdict checkProperties(const sim::Scenario& scenario, const RunOutcome& outcome);

} // namespace tolvane::explore
