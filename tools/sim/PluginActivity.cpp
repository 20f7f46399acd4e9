/*
 * Rebuilds what the plugin did from its hook calls alone, in one forward walk over the trace.
 * ActivityReader gathers calls into a Pass until a wait that is not a ramp step closes it.
 * finishPass then compares that pass with the state carried over from earlier ones, activeFrom_
 * and openHint_, and appends spans and events. Speeds, headings and failed calls are recorded at
 * the call itself, while changes of state are dated at the start of their pass. Entries must come
 * in the order they were made, and finish() once after the last, since it moves the result out.
 */
#include "PluginActivity.h"

#include "NativeHashes.h"
#include "Natives.h"
#include "NumberText.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace tolvane::simtool {

namespace {

namespace hash = native_hash;
using sim::HookCallKind;
using sim::TraceEntry;

// The float sits in the low 32 bits of the 64-bit argument word, so the word is cut down before
// its bits are reinterpreted: 0x40800000 gives 4.0. A call without arguments reads as 0.0.
float floatArgument(const TraceEntry& entry) {
    return entry.arguments.empty()
               ? 0.0f
               : std::bit_cast<float>(static_cast<std::uint32_t>(entry.arguments.front()));
}

// Callers take this half of the first result word either as a truth value (the control poll) or as
// the bits of a float (the wind speed).
std::uint32_t lowResult(const TraceEntry& entry) {
    return static_cast<std::uint32_t>(entry.served[0]);
}

std::string speedText(float speed) {
    return fixed(speed, 3);
}

std::string goalText(RampGoal goal) {
    switch (goal) {
    case RampGoal::Hint:
        return "the hint speed";
    case RampGoal::Normal:
        return "the normal speed";
    case RampGoal::StartSpeed:
        return "the start speed";
    }
    return "";
}

// What one pass did, gathered call by call.
struct Pass {
    // Time of the first game call of the pass. It stays empty when there was none, and finishPass
    // then drops the pass.
    std::optional<Millis> start;
    bool readGates = false;
    bool readTimerA = false;
    bool readTimerB = false;
    bool polledControl = false;
    bool pressed = false;
    bool startedHint = false; // timer B set after polling the control, before reading it
    bool endedHint = false;   // timer B set after reading it, before any speed was set
    bool failed = false;
    bool speedSet = false;
    // Holds only until the next game call or ramp wait, which is how readWait tells a ramp step
    // from the wait that ends a pass.
    bool lastWasSpeedSet = false;
    Millis lastSpeedSetAt = 0;
    float lastRead = 0.0f; // the latest wind speed read
    int steps = 0;
    Millis rampFrom = 0;
    float rampFromSpeed = 0.0f;
    float rampTo = 0.0f;
    bool awaitingRampEnd = false;
    std::optional<Millis> rampEnd;
};

class ActivityReader {
  public:
    explicit ActivityReader(Millis end) : end_(end) {}

    void read(const TraceEntry& entry) {
        // The entry after a ramp step's wait, whatever its kind, shows when the plugin went on.
        // Each step overwrites rampEnd, so the time after the last step stands.
        if (pass_.awaitingRampEnd) {
            pass_.rampEnd = entry.at;
            pass_.awaitingRampEnd = false;
        }
        switch (entry.kind) {
        case HookCallKind::ScriptRegister:
            add(entry.at, EventKind::Attached, "plugin attached: script registered");
            return;
        case HookCallKind::KeyboardHandlerRegister:
            add(entry.at, EventKind::Attached, "keyboard handler registered");
            return;
        case HookCallKind::ScriptUnregister:
            add(entry.at, EventKind::Detached, "plugin detached: script unregistered");
            return;
        case HookCallKind::KeyboardHandlerUnregister:
            add(entry.at, EventKind::Detached, "keyboard handler unregistered");
            return;
        case HookCallKind::ScriptWait:
            readWait(entry);
            return;
        case HookCallKind::NativeCall:
            readNative(entry);
            return;
        }
    }

    // The last pass is closed first, because it can still open or close a span. Spans open after
    // that end at end_ without an event, as no call of the plugin ended them.
    PluginActivity finish() {
        finishPass(end_);
        if (activeFrom_) {
            activity_.active.push_back({*activeFrom_, end_});
        }
        if (openHint_) {
            openHint_->when.to = end_;
            activity_.hints.push_back(*openHint_);
        }
        // Events are not appended in time order: a call failing at 5010 is added at once, the
        // activation of the same pass, dated 5000, only when the pass closes. The stable sort
        // keeps events of the same millisecond in the order they were added.
        std::stable_sort(activity_.events.begin(), activity_.events.end(),
                         [](const Event& a, const Event& b) { return a.at < b.at; });
        return std::move(activity_);
    }

  private:
    void add(Millis at, EventKind kind, std::string detail) {
        activity_.events.push_back({at, kind, std::move(detail)});
    }

    void readWait(const TraceEntry& entry) {
        // The gates must have been read, so the speed set at start-up is no ramp. A wait of 0
        // after a speed set counts as no step and ends the pass.
        if (pass_.readGates && pass_.lastWasSpeedSet && entry.value > 0) {
            // Only the first step fixes where the ramp began. Reading 4.0, setting 4.5, waiting
            // 100, setting 5.0 and waiting 100 gives two steps from 4.0 to 5.0, starting when 4.5
            // was set.
            if (pass_.steps == 0) {
                pass_.rampFrom = pass_.lastSpeedSetAt;
                pass_.rampFromSpeed = pass_.lastRead;
            }
            ++pass_.steps;
            pass_.awaitingRampEnd = true;
            // Without this, a second wait in a row would count as another step instead of ending
            // the pass.
            pass_.lastWasSpeedSet = false;
            return;
        }
        finishPass(entry.at);
    }

    void readNative(const TraceEntry& entry) {
        if (!pass_.start) {
            pass_.start = entry.at;
        }
        pass_.lastWasSpeedSet = false;
        // A failed call is not interpreted further: a failed read of timer A does not mark the
        // pass active. The failed flag lets finishPass keep an active plugin active.
        if (!entry.failure.empty()) {
            pass_.failed = true;
            add(entry.at, EventKind::CallFailed,
                "game call " + sim::describeNative(entry.value) + " failed: " + entry.failure);
            return;
        }
        switch (entry.value) {
        case hash::isTargetPointSet:
            pass_.readGates = true;
            sawGates_ = true;
            return;
        case hash::readTimerA:
            pass_.readTimerA = true;
            return;
        case hash::readTimerB:
            pass_.readTimerB = true;
            return;
        case hash::isControlJustPressed:
            pass_.polledControl = true;
            pass_.pressed = lowResult(entry) != 0;
            return;
        case hash::setTimerB:
            readTimerBReset();
            return;
        case hash::getWindSpeed:
            readSpeed(entry);
            return;
        case hash::setWindSpeed:
            setSpeed(entry);
            return;
        case hash::setWindDirection:
            record(activity_.headings, entry.at, floatArgument(entry));
            return;
        default:
            return;
        }
    }

    // The order of the tests matters. A pass that ends a hint may have polled the control as well,
    // so the read of timer B is looked at before the poll.
    void readTimerBReset() {
        if (pass_.speedSet) {
            return; // the clocks restarted after a ramp
        }
        if (pass_.readTimerB) {
            pass_.endedHint = true;
        } else if (pass_.polledControl) {
            pass_.startedHint = true;
        }
    }

    void readSpeed(const TraceEntry& entry) {
        pass_.lastRead = std::bit_cast<float>(lowResult(entry));
        // Only the first read before any pass has read the gates is the start speed. Later reads
        // merely update lastRead, where a ramp takes its starting speed from.
        if (!sawGates_ && !activity_.startSpeed) {
            activity_.startSpeed = pass_.lastRead;
            add(entry.at, EventKind::StartSpeedRead,
                "start-up reads the speed to return to: " + speedText(pass_.lastRead));
        }
    }

    void setSpeed(const TraceEntry& entry) {
        const float speed = floatArgument(entry);
        if (!sawGates_ && !sawStartupSpeed_) {
            sawStartupSpeed_ = true;
            add(entry.at, EventKind::SettingsRead,
                "start-up reads the settings and sets the wind to " + speedText(speed));
        }
        pass_.speedSet = true;
        pass_.lastWasSpeedSet = true;
        pass_.lastSpeedSetAt = entry.at;
        pass_.rampTo = speed;
        record(activity_.speeds, entry.at, speed);
    }

    // Keeps a series of changes, not of calls: 4, 4, 5, 4 is stored as 4, 5, 4. The first value is
    // always stored.
    static void record(std::vector<ValueChange>& changes, Millis at, float value) {
        if (changes.empty() || changes.back().value != value) {
            changes.push_back({at, value});
        }
    }

    void finishPass(Millis endAt) {
        // The pass is taken out and reset before anything is decided, so the next one starts empty
        // even when the early return below drops this one.
        const Pass pass = pass_;
        pass_ = Pass{};
        if (!pass.readGates || !pass.start) {
            return;
        }
        const Millis start = *pass.start;
        const bool wasActive = activeFrom_.has_value();
        // A pass that failed before reading timer A stays active if the plugin was active before
        // it, and inactive if it was not.
        const bool active = pass.readTimerA || (pass.failed && wasActive);
        if (!wasActive && active) {
            activeFrom_ = start;
            add(start, EventKind::Activated, "plugin active");
        }
        // The active span ends where the inactive pass starts. The hint has to be dropped here
        // because readHint is not called for inactive passes.
        if (wasActive && !active) {
            activity_.active.push_back({*activeFrom_, start});
            activeFrom_.reset();
            add(start, EventKind::Deactivated, "plugin inactive");
            dropHint(start);
        }
        if (pass.pressed) {
            add(start, EventKind::RevealPressed, "reveal-HUD control pressed");
        }
        if (active) {
            readHint(pass, start, endAt, wasActive);
        }
        // Inactive passes are included, since the ramp back to the start speed happens in one.
        if (pass.steps > 0) {
            readRamp(pass, active, endAt);
        }
    }

    void readHint(const Pass& pass, Millis start, Millis endAt, bool wasActive) {
        if (!pass.readTimerB) {
            dropHint(start);
            return;
        }
        // The first match wins: a press in the pass that activates the plugin counts as
        // activation. No cause means the pass only carries a running hint on.
        const std::optional<HintCause> cause = !wasActive     ? std::optional{HintCause::Activation}
                                               : pass.pressed ? std::optional{HintCause::Press}
                                               : pass.startedHint
                                                   ? std::optional{HintCause::Automatic}
                                                   : std::nullopt;
        if (!openHint_) {
            openHint_ = HintSpan{{start, start}, cause.value_or(HintCause::Activation), 0};
            add(start, EventKind::HintStarted,
                "hint starts (" + describeCause(openHint_->cause) + ")");
        } else if (cause) {
            ++openHint_->restarts;
            add(start, EventKind::HintRestarted,
                "hint restarts (" + describeCause(*cause) + "): its time counts from now");
        }
        // The event is dated at the start of the pass but the span runs to its end, so a ramp down
        // within this pass still lies inside the hint.
        if (pass.endedHint) {
            add(start, EventKind::HintEnded, "hint ends: timer B is past the hint duration");
            openHint_->when.to = endAt;
            activity_.hints.push_back(*openHint_);
            openHint_.reset();
        }
    }

    // Does nothing when no hint is open, so callers need not test for one first.
    void dropHint(Millis at) {
        if (!openHint_) {
            return;
        }
        openHint_->when.to = at;
        activity_.hints.push_back(*openHint_);
        openHint_.reset();
        add(at, EventKind::HintDropped, "hint no longer shown");
    }

    void readRamp(const Pass& pass, bool active, Millis endAt) {
        const RampGoal goal = !active           ? RampGoal::StartSpeed
                              : pass.readTimerB ? RampGoal::Hint
                                                : RampGoal::Normal;
        // When no entry followed a step's wait there is no rampEnd, and the ramp lasts as long as
        // its pass.
        const Millis to = pass.rampEnd.value_or(endAt);
        activity_.ramps.push_back(
            {{pass.rampFrom, to}, pass.rampFromSpeed, pass.rampTo, pass.steps, goal});
        add(pass.rampFrom, EventKind::RampStarted,
            "ramp " + speedText(pass.rampFromSpeed) + " -> " + speedText(pass.rampTo) + " toward " +
                goalText(goal) + " (" + std::to_string(pass.steps) + " steps)");
        add(to, EventKind::RampEnded, "ramp ends at " + speedText(pass.rampTo));
    }

    Millis end_;
    PluginActivity activity_;
    Pass pass_;
    // Splits start-up from the passes after it. Once set it stays set for the whole trace.
    bool sawGates_ = false;
    bool sawStartupSpeed_ = false;
    // Has a value exactly while the plugin counts as active, so it serves as both the flag and the
    // start of the open span.
    std::optional<Millis> activeFrom_;
    std::optional<HintSpan> openHint_;
};

} // namespace

PluginActivity readActivity(std::span<const sim::TraceEntry> trace, Millis end) {
    ActivityReader reader(end);
    for (const TraceEntry& entry : trace) {
        reader.read(entry);
    }
    return reader.finish();
}

std::string describeCause(HintCause cause) {
    switch (cause) {
    case HintCause::Activation:
        return "activation";
    case HintCause::Press:
        return "reveal-HUD press";
    case HintCause::Automatic:
        return "automatic";
    }
    return "";
}

} // namespace tolvane::simtool
