/*
 * Turns a stream of hook calls into spans, value changes and readable events. A game call mostly
 * just leaves marks in pass_; a wait that is no ramp step closes the pass, and finishPass then
 * judges those marks together to open, extend or close the active span, the hint and the ramp.
 * What must outlive a pass, such as openHint_, activeFrom_ and gameMovedSpeed_, sits beside it in
 * the reader. Calls must come in time order and endScript before finish, which closes what is
 * still open, sorts the events and leaves the reader fresh for another run.
 */
#include "PluginActivity.h"

#include "GameFunctions.h"
#include "NativeHashes.h"
#include "TextFormat.h"

#include <algorithm>
#include <cstdint>

namespace tolvane::outputs {

namespace {

namespace hash = native_hash;
using sim::CallRecord;
using sim::HookCallKind;

// Keeps a value only when it differs from the one before, so a steady wind costs nothing.
void record(std::vector<ValueChange>& changes, Millis at, float value) {
    // Compared exactly, and with the last entry alone: 64.5, 64.5, 70, 64.5 leaves three entries,
    // the first at the time of the first 64.5.
    if (changes.empty() || changes.back().value != value) {
        changes.push_back({at, value});
    }
}

} // namespace

std::string speedText(float speed) {
    return text::fixed(speed, 3);
}

std::string speedFigure(float speed) {
    return text::trimmed(speed, 3);
}

std::string scriptEndReason(const run::ScriptEnd& end, Wording wording) {
    const bool brief = wording == Wording::Brief;
    switch (end.cause) {
    case run::ScriptEndCause::Disabled:
        return brief ? "Enabled off" : "its settings have Enabled off";
    case run::ScriptEndCause::Returned:
        return brief ? "returned" : "it returned although Enabled is on";
    case run::ScriptEndCause::ExceptionEscaped:
        return brief ? "exception" : end.message;
    case run::ScriptEndCause::Abandoned:
        return brief ? "abandoned" : end.message;
    }
    return "";
}

std::string_view causeName(HintCause cause, Wording wording) {
    const bool brief = wording == Wording::Brief;
    switch (cause) {
    case HintCause::Activation:
        return "activation";
    case HintCause::Press:
        return brief ? "press" : "reveal-HUD press";
    case HintCause::Automatic:
        return "automatic";
    }
    return "";
}

std::string_view goalName(RampGoal goal, Wording wording) {
    const bool brief = wording == Wording::Brief;
    switch (goal) {
    case RampGoal::Hint:
        return brief ? "to-hint" : "the hint speed";
    case RampGoal::Normal:
        return brief ? "to-normal" : "the normal speed";
    case RampGoal::StartSpeed:
        return brief ? "back" : "the start speed";
    }
    return "";
}

void ActivityReader::read(const CallRecord& call) {
    // Any call shows that the latest step's wait is over, so this comes before the dispatch: a
    // closing wait must find the ramp's end already set. Steps at 100 and 150 followed by a call
    // at 200 move the end to 150, then to 200.
    if (pass_.ramp && pass_.ramp->awaitingEnd) {
        pass_.ramp->end = call.at;
        pass_.ramp->awaitingEnd = false;
    }
    if (call.kind == HookCallKind::ScriptWait) {
        readWait(call);
    } else if (call.kind == HookCallKind::GameCall) {
        readGameCall(call);
    } else {
        readRegistration(call);
    }
}

// The events of a run's start and end, and of failures, are told apart from the reading that
// every call passes through, which then needs none of their strings' registers and clean-ups.
[[gnu::cold]] void ActivityReader::readRegistration(const CallRecord& call) {
    switch (call.kind) {
    case HookCallKind::ScriptRegister:
        add(call.at, EventKind::Attached, "plugin attached: script registered");
        return;
    case HookCallKind::KeyboardHandlerRegister:
        add(call.at, EventKind::Attached, "keyboard handler registered");
        return;
    case HookCallKind::ScriptUnregister:
        // Kept for finish, which then names the unload, not the end of the run, as what cut a ramp
        // off.
        pass_.unloaded = true;
        add(call.at, EventKind::Detached, "plugin detached: script unregistered");
        return;
    case HookCallKind::KeyboardHandlerUnregister:
        add(call.at, EventKind::Detached, "keyboard handler unregistered");
        return;
    case HookCallKind::ScriptWait:
    case HookCallKind::GameCall:
        return;
    }
}

[[gnu::cold]] void ActivityReader::readFailure(const CallRecord& call) {
    // Without this mark, a pass that broke off before its read of timer A would look inactive to
    // finishPass and close the active span.
    pass_.failed = true;
    add(call.at, EventKind::CallFailed,
        "game call " + sim::describeGameFunction(call.value) + " failed: " + call.failure);
}

[[gnu::cold]] void ActivityReader::readStartSpeed(const CallRecord& call) {
    const float speed = pass_.lastRead.value_or(0.0f);
    activity_.startSpeed = speed;
    add(call.at, EventKind::StartSpeedRead,
        "start-up reads the speed to return to: " + speedText(speed));
}

[[gnu::cold]] void ActivityReader::readStartUpSpeedSet(const CallRecord& call, float speed) {
    sawStartupSpeed_ = true;
    add(call.at, EventKind::SettingsRead,
        "start-up reads the settings and sets the wind speed to " + speedText(speed));
}

// No call of the script comes after its end: what it had under way ends there.
[[gnu::cold]] void ActivityReader::endScript(const run::ScriptEnd& end) {
    // The pass goes first, since judging it can still open the active span or a hint that the
    // lines below must close. Spans closed below get no Deactivated or HintDropped event.
    finishPass(end.at, CutOffBy::ScriptEnd);
    endActive(end.at);
    if (openHint_) {
        openHint_->when.to = end.at;
        activity_.hints.push_back(*openHint_);
        openHint_.reset();
    }
    activity_.scriptEnd = end;
    add(end.at, EventKind::ScriptEnded, "script ends: " + scriptEndReason(end, Wording::Full));
}

// Closes the span without an event and does nothing when none is open, so finish can follow
// endScript without recording it twice.
void ActivityReader::endActive(Millis at) {
    if (activeFrom_) {
        activity_.active.push_back({*activeFrom_, at});
        activeFrom_.reset();
    }
}

PluginActivity ActivityReader::finish(Millis end) {
    // A pass under way never reached its closing wait: a ramp in it did not end.
    finishPass(end, pass_.unloaded ? CutOffBy::Unload : CutOffBy::RunEnd);
    endActive(end);
    if (openHint_) {
        openHint_->when.to = end;
        activity_.hints.push_back(*openHint_);
    }
    // A ramp's events are told when its pass ends, after the calls that followed its start.
    std::stable_sort(activity_.events.begin(), activity_.events.end(),
                     [](const Event& a, const Event& b) { return a.at < b.at; });
    // Moved out before the reset, which also clears sawGates_ and sawStartupSpeed_; left set, they
    // would hide the next run's start-up reads.
    PluginActivity activity = std::move(activity_);
    *this = ActivityReader{};
    return activity;
}

void ActivityReader::add(Millis at, EventKind kind, std::string detail) {
    activity_.events.push_back({at, kind, std::move(detail)});
}

void ActivityReader::readWait(const CallRecord& call) {
    // A ramp step needs three things: gates read in this pass, a speed set as the very last game
    // call, and a wait above 0. A set followed by a wait of 0 adds no step, and that wait closes
    // the pass.
    if (pass_.readGates && pass_.speedJustSet && call.value > 0) {
        if (!pass_.ramp) {
            pass_.ramp = Ramp{.from = *pass_.speedJustSet,
                              .fromSpeed = pass_.lastRead.value_or(0.0f),
                              .steps = 0,
                              .end = {},
                              .awaitingEnd = false};
        }
        ++pass_.ramp->steps;
        pass_.ramp->awaitingEnd = true;
        pass_.speedJustSet.reset();
        return;
    }
    finishPass(call.at);
}

void ActivityReader::readGameCall(const CallRecord& call) {
    if (!pass_.start) {
        pass_.start = call.at;
    }
    // Cleared before the failure check and the switch: a set that fails leaves it empty, so a wait
    // after it is no ramp step, while setSpeed fills it again for one that works.
    pass_.speedJustSet.reset();
    if (!call.failure.empty()) {
        readFailure(call);
        return;
    }
    switch (call.value) {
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
        pass_.pressed = call.booleanResult();
        return;
    case hash::setTimerB:
        readTimerBReset();
        return;
    case hash::getWindSpeed:
        readSpeed(call);
        return;
    case hash::setWindSpeed:
        setSpeed(call);
        return;
    case hash::setWindDirection:
        record(activity_.headings, call.at, call.floatArgument(0));
        return;
    default:
        return;
    }
}

// One call, three meanings, told apart by what the pass did before it. After a speed set it is
// ignored; after a read of timer B it ends the hint; after a poll of the control with no such read
// it starts one. Poll, reset, read thus marks a start, and read, reset an end.
void ActivityReader::readTimerBReset() {
    if (pass_.lastSpeedSet) {
        return; // the clocks restarted after a ramp
    }
    if (pass_.readTimerB) {
        pass_.endedHint = true;
    } else if (pass_.polledControl) {
        pass_.startedHint = true;
    }
}

void ActivityReader::readSpeed(const CallRecord& call) {
    const float speed = call.floatResult();
    pass_.lastRead = speed;
    // The last entry is the speed the plugin last set, as repeats of it are not stored, so another
    // reading means the game changed it: 70 set, 40 read.
    if (!activity_.speeds.empty() && activity_.speeds.back().value != speed) {
        gameMovedSpeed_ = true;
    }
    if (!sawGates_ && !activity_.startSpeed) {
        readStartSpeed(call);
    }
}

void ActivityReader::setSpeed(const CallRecord& call) {
    const float speed = call.floatArgument(0);
    if (!sawGates_ && !sawStartupSpeed_) {
        readStartUpSpeedSet(call, speed);
    }
    pass_.lastSpeedSet = speed;
    pass_.speedJustSet = call.at;
    // A set that repeats the last one still changes the wind when the game moved it since.
    if (gameMovedSpeed_) {
        // After 70 set and 40 read, a new set of 70 would be dropped by record, and the wind would
        // seem to stay at 40.
        activity_.speeds.push_back({call.at, speed});
        gameMovedSpeed_ = false;
        return;
    }
    record(activity_.speeds, call.at, speed);
}

void ActivityReader::finishPass(Millis endAt, std::optional<CutOffBy> cutOff) {
    const Pass pass = pass_;
    pass_ = Pass{};
    if (!pass.readGates || !pass.start) {
        return;
    }
    const Millis start = *pass.start;
    const bool wasActive = activeFrom_.has_value();
    // A failed call may have kept the pass from reading timer A, so the state before it holds:
    // active stays active, and inactive stays inactive unless timer A was read.
    const bool active = pass.readTimerA || (pass.failed && wasActive);
    if (!wasActive && active) {
        activeFrom_ = start;
        add(start, EventKind::Activated, "plugin active");
    }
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
    if (pass.ramp) {
        readRamp(pass, *pass.ramp, active, endAt, cutOff);
    } else {
        readDirectSet(pass, start);
    }
}

// A speed set at once that differs from the one the pass read: the plugin moved the game's wind
// without a ramp, as it does after a small change of the game's own.
void ActivityReader::readDirectSet(const Pass& pass, Millis at) {
    if (!pass.lastSpeedSet || !pass.lastRead || *pass.lastSpeedSet == *pass.lastRead) {
        return;
    }
    add(at, EventKind::SpeedSet,
        "sets the wind speed to " + speedText(*pass.lastSpeedSet) + " (the game's was " +
            speedText(*pass.lastRead) + ")");
}

void ActivityReader::readHint(const Pass& pass, Millis start, Millis endAt, bool wasActive) {
    if (!pass.readTimerB) {
        dropHint(start);
        return;
    }
    // The first match wins: a press whose pass also reset timer B counts as Press, not Automatic,
    // and the first active pass is Activation whatever else it shows. Empty means an open hint
    // just runs on.
    const std::optional<HintCause> cause = !wasActive         ? HintCause::Activation
                                           : pass.pressed     ? HintCause::Press
                                           : pass.startedHint ? HintCause::Automatic
                                                              : std::optional<HintCause>{};
    if (!openHint_) {
        openHint_ = HintSpan{{start, start}, cause.value_or(HintCause::Activation), 0};
        add(start, EventKind::HintStarted,
            "hint starts (" + std::string(causeName(openHint_->cause, Wording::Full)) + ")");
    } else if (cause) {
        ++openHint_->restarts;
        add(start, EventKind::HintRestarted,
            "hint restarts (" + std::string(causeName(*cause, Wording::Full)) +
                "): its time counts from now");
    }
    // The event takes the pass's start but the span its end, so a ramp in this pass still lies
    // inside the hint. This follows the start above, since one pass can open a hint and end it.
    if (pass.endedHint) {
        add(start, EventKind::HintEnded, "hint ends: timer B is past the hint duration");
        openHint_->when.to = endAt;
        activity_.hints.push_back(*openHint_);
        openHint_.reset();
    }
}

void ActivityReader::dropHint(Millis at) {
    if (!openHint_) {
        return;
    }
    openHint_->when.to = at;
    activity_.hints.push_back(*openHint_);
    openHint_.reset();
    add(at, EventKind::HintDropped, "hint no longer shown");
}

void ActivityReader::readRamp(const Pass& pass, const Ramp& ramp, bool active, Millis endAt,
                              std::optional<CutOffBy> cutOff) {
    // An inactive pass that ramps is on its way back to the start speed; in an active one, the
    // read of timer B tells the hint speed from the normal one.
    const RampGoal goal = !active           ? RampGoal::StartSpeed
                          : pass.readTimerB ? RampGoal::Hint
                                            : RampGoal::Normal;
    // The end is empty if no call came after the first step's wait; the time the pass was closed
    // at then stands in.
    const Millis to = ramp.end.value_or(endAt);
    const float toSpeed = pass.lastSpeedSet.value_or(0.0f);
    activity_.ramps.push_back(
        {{ramp.from, to}, ramp.fromSpeed, toSpeed, ramp.steps, goal, cutOff.has_value()});
    const std::string steps = " (" + std::to_string(ramp.steps) + " steps)";
    const std::string goalText(goalName(goal, Wording::Full));
    if (!cutOff) {
        add(ramp.from, EventKind::RampStarted,
            "ramp from speed " + speedText(ramp.fromSpeed) + " to " + speedText(toSpeed) +
                " toward " + goalText + steps);
        add(to, EventKind::RampEnded, "ramp ends at speed " + speedText(toSpeed));
        return;
    }
    const std::string by = *cutOff == CutOffBy::Unload      ? "the unload"
                           : *cutOff == CutOffBy::ScriptEnd ? "the script's end"
                                                            : "the end of the run";
    add(ramp.from, EventKind::RampStarted,
        "ramp from speed " + speedText(ramp.fromSpeed) + " toward " + goalText + ", cut off by " +
            by + " at speed " + speedText(toSpeed) + steps);
    add(to, EventKind::RampEnded,
        "ramp cut off by " + by + " at speed " + speedText(toSpeed) + ", short of " + goalText);
}

// endScript is not called here, so scriptEnd stays empty and open spans run to the given end.
PluginActivity readActivity(std::span<const sim::CallRecord> calls, Millis end) {
    ActivityReader reader;
    for (const CallRecord& call : calls) {
        reader.read(call);
    }
    return reader.finish(end);
}

} // namespace tolvane::outputs
