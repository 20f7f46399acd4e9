#pragma once
// What the plugin did over a run, read from nothing but the hook calls it made, as they come,
// and the end of its script when the run tells it: when its passes found it active, when a hint
// ran, when it ramped the wind, and the speeds and headings it set.

#include "CallRecord.h"
#include "RunReader.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::outputs {

using sim::Millis;
using sim::Period;

enum class HintCause { Activation, Press, Automatic };

// A hint as the wind shows it: from the first pass that wanted the hint speed (its ramp up
// included) to the end of the pass that ended the hint, or to the pass that found the plugin
// inactive.
struct HintSpan {
    Period when;
    HintCause cause = HintCause::Activation;
    int restarts = 0; // presses or automatic starts while it ran, each making it last longer
    friend bool operator==(const HintSpan&, const HintSpan&) = default;
};

// What a ramp moves the wind toward: the hint speed, the normal speed, or the speed read at
// start-up (the ramp back when the plugin stops being active).
enum class RampGoal { Hint, Normal, StartSpeed };

// From the first step to the moment the pass went on after the last step's wait.
struct RampSpan {
    Period when;
    float fromSpeed = 0.0f;
    float toSpeed = 0.0f; // the last speed the ramp set
    int steps = 0;
    RampGoal goal = RampGoal::Normal;
    bool cutOff = false; // the run, an unload or the script's end came before the ramp ended
    friend bool operator==(const RampSpan&, const RampSpan&) = default;
};

struct ValueChange {
    Millis at = 0;
    float value = 0.0f;
    friend bool operator==(const ValueChange&, const ValueChange&) = default;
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
    SpeedSet,    // a wind speed set at once, not ramped, that changed the game's wind
    CallFailed,  // a game call threw, as a scenario's fault makes it
    ScriptEnded, // no call comes any more: see PluginActivity::scriptEnd
};

struct Event {
    Millis at = 0;
    EventKind kind = EventKind::Attached;
    std::string detail; // readable, without the time
    friend bool operator==(const Event&, const Event&) = default;
};

struct PluginActivity {
    std::optional<float> startSpeed;
    // Each wind speed set that differs from the one before, or that follows a reading of another
    // speed: the game changed its wind in between.
    std::vector<ValueChange> speeds;
    std::vector<ValueChange> headings; // each wind heading set that differs from the one before
    std::vector<Period> active;
    std::vector<HintSpan> hints;
    std::vector<RampSpan> ramps;
    std::vector<Event> events;               // in time order
    std::optional<run::ScriptEnd> scriptEnd; // the active span, hint and pass under way end there
    friend bool operator==(const PluginActivity&, const PluginActivity&) = default;
};

// Reads the plugin's activity from a run's hook calls as the run makes them, keeping none of
// them. A pass is the stretch between two waits that are not ramp steps (a ramp step is a wait
// right after a speed was set, inside a pass that read the gates). A pass that read timer A was
// active, as the plugin reads it only on active passes; a pass that read the gates but not
// timer A was inactive, unless a game call failed in it, which leaves the plugin's state as it
// was. A pass that read timer B ran a hint.
class ActivityReader final : public run::RunReader {
  public:
    void read(const sim::CallRecord& call) override;
    // Ends the pass under way, the active span and the hint where the script ended.
    void endScript(const run::ScriptEnd& end) override;

    // The activity read so far, with the pass under way ended and the spans still open closed
    // at `end`; the reader then starts over.
    PluginActivity finish(Millis end);

  private:
    // A ramp of the pass under way, step by step.
    struct Ramp {
        Millis from = 0;
        float fromSpeed = 0.0f;
        int steps = 0;
        std::optional<Millis> end; // the first call after the latest step's wait
        bool awaitingEnd = false;
    };

    // What the calls of the pass under way have shown so far.
    struct Pass {
        std::optional<Millis> start; // its first game call
        bool readGates = false;
        bool readTimerA = false;
        bool readTimerB = false;
        bool polledControl = false;
        bool pressed = false;
        bool startedHint = false; // timer B set after polling the control, before reading it
        bool endedHint = false;   // timer B set after reading it, before any speed was set
        bool failed = false;
        bool unloaded = false; // the script was unregistered during it
        std::optional<float> lastSpeedSet;
        std::optional<Millis> speedJustSet; // when the latest call was a speed set
        std::optional<float> lastRead;      // the latest wind speed read
        std::optional<Ramp> ramp;
    };

    // What stopped a pass before it reached its closing wait.
    enum class CutOffBy { RunEnd, Unload, ScriptEnd };

    void add(Millis at, EventKind kind, std::string detail);
    void readWait(const sim::CallRecord& call);
    void readRegistration(const sim::CallRecord& call);
    void readFailure(const sim::CallRecord& call);
    void readStartSpeed(const sim::CallRecord& call);
    void readStartUpSpeedSet(const sim::CallRecord& call, float speed);
    void readGameCall(const sim::CallRecord& call);
    void readTimerBReset();
    void readSpeed(const sim::CallRecord& call);
    void setSpeed(const sim::CallRecord& call);
    void finishPass(Millis endAt, std::optional<CutOffBy> cutOff = std::nullopt);
    void readHint(const Pass& pass, Millis start, Millis endAt, bool wasActive);
    void dropHint(Millis at);
    void readRamp(const Pass& pass, const Ramp& ramp, bool active, Millis endAt,
                  std::optional<CutOffBy> cutOff);
    void readDirectSet(const Pass& pass, Millis at);
    void endActive(Millis at);

    PluginActivity activity_;
    Pass pass_;
    bool sawGates_ = false;
    bool sawStartupSpeed_ = false;
    bool gameMovedSpeed_ = false; // a speed read since the last set differed from it
    std::optional<Millis> activeFrom_;
    std::optional<HintSpan> openHint_;
};

// Which of a thing's two names: the one the timeline writes, or the brief one of a chart label.
enum class Wording { Full, Brief };

// "activation", "reveal-HUD press" or "automatic"; briefly "activation", "press", "automatic".
std::string_view causeName(HintCause cause, Wording wording);

// "the hint speed", "the normal speed" or "the start speed"; briefly "to-hint", "to-normal" or
// "back", as the timeline's ramp column shows a goal.
std::string_view goalName(RampGoal goal, Wording wording);

// Why the script ended: "its settings have Enabled off", "it returned although Enabled is on",
// or the host's words for an exception or an abandonment; briefly "Enabled off", "returned",
// "exception", "abandoned".
std::string scriptEndReason(const run::ScriptEnd& end, Wording wording);

// A wind speed as the timeline's events and its CSV write it, to three decimals: "64.500".
std::string speedText(float speed);
// The same figure without its trailing zeros, as the chart's labels write it: "64.5", "70".
std::string speedFigure(float speed);

// The activity of a run whose calls were kept, read by an ActivityReader to `end`.
PluginActivity readActivity(std::span<const sim::CallRecord> calls, Millis end);

} // namespace tolvane::outputs
