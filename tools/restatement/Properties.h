#pragma once
// The plugin's promises as the explorer checks them: their names, what each promises, one that
// did not hold, and what a run exercised.

#include "GameWorld.h"

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::restatement {

// Every property, so that a misspelt name cannot make a new one.
enum class PropertyName {
    HookProtocol,
    ScriptLifetime,
    GivesWay,
    Gates,
    SpeedsSet,
    Heading,
    RampBack,
    HintStart,
    HintEnd,
    FailureGuard,
    SettingsAndLog,
    TimelineLabels,
};

struct Property {
    PropertyName id;
    std::string_view name; // as printed, such as "hint-end"
    std::string_view promise;
};

// Every property, in the order the README lists them.
std::span<const Property> properties();

// The printed name of a property.
std::string_view nameOf(PropertyName name);
std::ostream& operator<<(std::ostream& out, PropertyName name);

// One property that did not hold: which, the virtual time and what was seen.
struct Violation {
    PropertyName property = PropertyName::HookProtocol;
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

struct PropertyResults {
    std::vector<Violation> violations; // empty when every property held
    Coverage seen;
    sim::Millis endedAt = 0; // virtual time the run ended at: how far it was checked
};

} // namespace tolvane::restatement
