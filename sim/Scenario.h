#pragma once
// A scenario: everything the simulated game does over one run, fixed in advance. Loaded from a
// JSON file whose times are seconds; held here in virtual milliseconds.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::sim {

// Virtual time in milliseconds since the run began.
using Millis = std::int64_t;

struct Point {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A half-open span of virtual time: from <= t < to.
struct Period {
    Millis from = 0;
    Millis to = 0;
    bool contains(Millis at) const { return from <= at && at < to; }
    friend bool operator==(const Period&, const Period&) = default;
};

// A target point the game sets at `set` and clears at `clear` (never, when absent).
struct TargetPlacement {
    Millis set = 0;
    std::optional<Millis> clear;
    Point point;
    friend bool operator==(const TargetPlacement&, const TargetPlacement&) = default;
};

// One keyboard event with the seven values the hook hands to a keyboard handler.
struct KeyEvent {
    Millis at = 0;
    std::uint32_t key = 0;
    std::uint16_t repeats = 1;
    std::uint8_t scanCode = 0;
    std::int32_t isExtended = 0;
    std::int32_t isWithAlt = 0;
    std::int32_t wasDownBefore = 0;
    std::int32_t isUpNow = 0;
    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// While `when` lasts, the game function with this hash throws std::runtime_error(message).
struct GameFunctionFault {
    Period when;
    std::uint64_t hash = 0;
    std::string message;
    friend bool operator==(const GameFunctionFault&, const GameFunctionFault&) = default;
};

// The simulated machine's local date and time when a run begins, unless the scenario gives one:
// 2027-01-01 00:00:00, as seconds of the calendar clock (see VirtualTime.h).
inline constexpr std::int64_t defaultCalendarStart = 1'798'761'600;

// From `at` on, the game's own wind speed is `speed`, as if the weather had changed it.
struct WindChange {
    Millis at = 0;
    float speed = 0.0f;
    friend bool operator==(const WindChange&, const WindChange&) = default;
};

// From `at` on, the game's frames last `length`.
struct FrameChange {
    Millis at = 0;
    Millis length = 33;
    friend bool operator==(const FrameChange&, const FrameChange&) = default;
};

// At `at` the player is moved by `by` at once (a fast travel, a fall); the walk goes on from there.
struct Jump {
    Millis at = 0;
    Point by;
    friend bool operator==(const Jump&, const Jump&) = default;
};

// The longest run a scenario may ask for: 30 virtual days. A longer one would take hours of the
// machine and its trace.csv, some 50 MB a virtual hour, would fill a disk.
inline constexpr Millis longestRunDays = 30;
inline constexpr Millis longestRun = longestRunDays * 24 * 60 * 60 * 1000;

struct Scenario {
    Millis duration = 0;                       // at most longestRun
    std::int64_t start = defaultCalendarStart; // local date and time at virtual time 0
    Millis frameLength = 33;
    float windSpeed = 0.0f;     // before the plugin sets any
    float windDirection = 0.0f; // degrees
    std::int32_t player = 1;    // handle of the player's character
    std::vector<Point> route;   // the player walks it from its first point, then stands
    double walkingSpeed = 0.0;  // metres per second along the route
    std::vector<TargetPlacement> targets;
    std::vector<Period> missions;
    std::vector<Period> radarVisible;
    std::vector<Millis> revealHudPresses;
    std::vector<KeyEvent> keyEvents;
    std::optional<std::string> settingsFile; // content of the settings file; none: no file
    std::vector<GameFunctionFault> faults;
    std::vector<WindChange> windChanges;   // applied on the first frame at or after their time
    std::vector<FrameChange> frameChanges; // likewise
    std::vector<Jump> jumps;
    friend bool operator==(const Scenario&, const Scenario&) = default;
};

// One thing a scenario file says wrongly or surprisingly, at one field.
struct ScenarioFinding {
    std::string field;   // its path, as "targets[0].set"; empty when the file as such is at fault
    std::string problem; // what was found there and what was expected instead
    friend bool operator==(const ScenarioFinding&, const ScenarioFinding&) = default;
};

// What a scenario's text says: the scenario, usable only when no error was found in the text,
// and what it asks for that its run never reaches.
struct ScenarioReading {
    Scenario scenario;
    std::vector<ScenarioFinding> errors;   // every one in the text, in the order of its fields
    std::vector<ScenarioFinding> warnings; // scenarioWarnings of what could be read, when its
                                           // end is known
};

// Named movements, a scenario's alternative to a plain "walkingSpeed".
struct Movement {
    std::string_view name;
    double metresPerSecond;
};
inline constexpr Movement movements[] = {
    {"standing", 0.0}, {"walking", 1.5}, {"riding", 6.0}, {"galloping", 12.0}};

// Reads scenario JSON into a scenario, collecting every error instead of stopping at the first.
// A syntax error is one error of the document that names its line and column and likely cause.
ScenarioReading readScenario(std::string_view json);

// (A scenario's file is read by run::readScenarioFile, with the tools' reading of input files.)

// What a usable scenario asks for that will never happen in its run: events at or after its
// end, periods that outlast it. Decides only; runs nothing.
std::vector<ScenarioFinding> scenarioWarnings(const Scenario& scenario);

// The same for a scenario read from a file whose arrays left elements out: `kept` holds, for
// each such array's path, the index in the file of each element kept, so that every warning
// names its element's place in the file.
std::vector<ScenarioFinding>
scenarioWarnings(const Scenario& scenario,
                 const std::map<std::string, std::vector<std::size_t>, std::less<>>& kept);

// One line for each finding, "SOURCE: field 'PATH': PROBLEM" ("SOURCE: PROBLEM" without a
// field), each ended by a line feed.
std::string findingLines(std::string_view source, const std::vector<ScenarioFinding>& findings);

// The scenario as JSON that readScenario reads back to the same scenario: every field written,
// those the file left out with their defaults, in the order of the help (times in seconds,
// exact to the millisecond). The settings file must be valid UTF-8, as JSON text is.
std::string scenarioJson(const Scenario& scenario);

// The scenario file's fields, one entry each: name, form, default, meaning; lines of at most
// 96 columns, each ended by a line feed.
std::string scenarioFieldsHelp();

// A ten-minute walk toward a target: an automatic hint, a reveal-HUD press, a mission, the radar
// shown for a while, then the target cleared. Read from tools/sim/scenarios/default.json,
// taken in at build time.
Scenario defaultScenario();

} // namespace tolvane::sim
