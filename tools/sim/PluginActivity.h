#pragma once
// What the plugin did over a run, read from nothing but the hook calls it made: when its
// passes found it active, when a hint ran, when it ramped the wind, and the speeds and headings
// it set.

#include "StandInHost.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tolvane::simtool {

using sim::Millis;

// A half-open stretch of virtual time, from <= t < to.
struct Span {
    Millis from = 0;
    Millis to = 0;
};

enum class HintCause { Activation, Press, Automatic };

// A hint as the wind shows it: from the first pass that wanted the hint speed (its ramp up
// included) to the end of the pass that ended the hint, or to the pass that found the plugin
// inactive.
struct HintSpan {
    Span when;
    HintCause cause = HintCause::Activation;
    int restarts = 0; // presses or automatic starts while it ran, each making it last longer
};

// What a ramp moves the wind toward: the hint speed, the normal speed, or the speed read at
// start-up (the ramp back when the plugin stops being active).
enum class RampGoal { Hint, Normal, StartSpeed };

// From the first step to the moment the pass went on after the last step's wait.
struct RampSpan {
    Span when;
    float fromSpeed = 0.0f;
    float toSpeed = 0.0f; // the last speed the ramp set
    int steps = 0;
    RampGoal goal = RampGoal::Normal;
};

struct ValueChange {
    Millis at = 0;
    float value = 0.0f;
};

enum class EventKind {
    Attached,       // script and keyboard handler registered
    Detached,       // script unregistered
    SettingsRead,   // the start-up set its wind speed
    StartSpeedRead, // the speed to return to was read
    Activated,
    Deactivated,
    RevealPressed, // the plugin saw the reveal-HUD control pressed
    HintStarted,
    HintRestarted,
    HintEnded,
    HintDropped, // the plugin became inactive while a hint ran
    RampStarted,
    RampEnded,
    CallFailed, // a game call threw, as a scenario's fault makes it
};

struct Event {
    Millis at = 0;
    EventKind kind = EventKind::Attached;
    std::string detail; // readable, without the time
};

struct PluginActivity {
    std::optional<float> startSpeed;
    std::vector<ValueChange> speeds;   // each wind speed set that differs from the one before
    std::vector<ValueChange> headings; // each wind heading set that differs from the one before
    std::vector<Span> active;
    std::vector<HintSpan> hints;
    std::vector<RampSpan> ramps;
    std::vector<Event> events; // in time order
};

// Reads the plugin's activity from a run's hook calls. A pass is the stretch between two waits
// that are not ramp steps (a ramp step is a wait right after a speed was set, inside a pass
// that read the gates). A pass that read timer A was active, as the plugin reads it only on
// active passes; a pass that read the gates but not timer A was inactive, unless a game call
// failed in it, which leaves the plugin's state as it was. A pass that read timer B ran a hint.
// Spans still open at `end` are closed there.
PluginActivity readActivity(std::span<const sim::TraceEntry> trace, Millis end);

// "activation", "reveal-HUD press" or "automatic".
std::string describeCause(HintCause cause);

} // namespace tolvane::simtool
