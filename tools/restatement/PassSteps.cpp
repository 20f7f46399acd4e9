// The start-up and a pass up to its speed: the gates, the re-aim, the control and the hint, each
// due call's answer read as the plugin must act on it.
#include "DueCallTracker.h"
#include "FixedText.h"
#include "PluginRules.h"

namespace tolvane::restatement {

namespace {

// Hashed once: every active pass hashes the control's name.
constexpr std::uint32_t revealHudControlHash = sim::nameHash(revealHudControl);
constexpr auto startUpSpeedText = text::fixedText<16>(text::Decimal{startUpSpeed, 1});

} // namespace

using sim::CallRecord;

Due DueCallTracker::startPlayerRead(const CallRecord& call) {
    player_ = call.integerResult();
    return Due::StartSpeedSet;
}

// The start-up's speed ends the start-up, or the script when "Enabled" is off.
Due DueCallTracker::startUpSpeedSet(const CallRecord& call) {
    if (call.floatArgument(0) != startUpSpeed) {
        return broken(PropertyName::SpeedsSet, call.at,
                      "the start-up set " + describe(call) + ", not " +
                          std::string(startUpSpeedText.view()));
    }
    startedUp_ = true;
    return settings_.on(Setting::Enabled) ? Due::StartSecondWait : Due::Nothing;
}

Due DueCallTracker::startSpeedRead(const CallRecord& call) {
    startSpeed_ = call.floatResult();
    return Due::PassPlayer;
}

Due DueCallTracker::passPlayerRead(const CallRecord& call) {
    player_ = call.integerResult();
    wasActive_ = active_;
    ++seen_.passes;
    return Due::TargetGate;
}

Due DueCallTracker::targetGate(const CallRecord& call) {
    return call.booleanResult() ? Due::MissionGate : gateFailed();
}

Due DueCallTracker::missionGate(const CallRecord& call) {
    const bool passes = !call.booleanResult() || settings_.on(Setting::AllowInMissions);
    return passes ? Due::RadarGate : gateFailed();
}

Due DueCallTracker::radarGate(const CallRecord& call) {
    if (!call.booleanResult() && settings_.on(Setting::DisableWhenRadarIsVisible)) {
        return gateFailed();
    }
    active_ = true;
    ++seen_.activePasses;
    return Due::ActiveSpeedRead;
}

// An inactive pass: after an active one, the ramp back; then the pass's wait.
Due DueCallTracker::gateFailed() {
    forbidden_ |= ActiveAfterFailedGate;
    active_ = false;
    if (!wasActive_) {
        return endPass(PropertyName::RampBack);
    }
    ++seen_.rampsBack;
    return startRamp(startSpeed_, PropertyName::RampBack, Due::PassWait);
}

// An active pass's speed read; on activation the hint starts with the stopwatch.
Due DueCallTracker::activeSpeedRead(const CallRecord& call) {
    now_ = call.at;
    current_ = call.floatResult();
    wanted_ = static_cast<float>(settings_.value(Setting::NormalWindSpeed));
    if (!wasActive_) {
        hintActive_ = true;
        stopwatchStart_ = now_;
    }
    return Due::TimerA;
}

// Timer A above reaimAfter makes the pass re-aim; otherwise no re-aim may follow.
Due DueCallTracker::timerARead(const CallRecord& call) {
    timerA_ = call.integerResult();
    if (timerA_ > reaimAfter) {
        return Due::PlayerPosition;
    }
    forbidden_ |= ReaimNotDue;
    return Due::ControlHash;
}

std::string DueCallTracker::reaimReason() const {
    return "timer A read " + std::to_string(timerA_) + ", more than " + std::to_string(reaimAfter);
}

Due DueCallTracker::playerPositionRead(const CallRecord& call) {
    const bool fixedArguments = argumentsAre(call, {static_cast<std::uint32_t>(player_), 1, 0});
    const sim::SlotPosition position = call.positionResult();
    playerAt_ = {position.x, position.y};
    return fixedArguments ? Due::TargetPoint : Due::Broken;
}

Due DueCallTracker::targetPointRead(const CallRecord& call) {
    const sim::SlotPosition position = call.positionResult();
    targetAt_ = {position.x, position.y};
    return Due::Direction;
}

// The heading set must be the one restated for the positions the pass got.
Due DueCallTracker::directionSet(const CallRecord& call) {
    if (call.floatArgument(0) !=
        headingFor(playerAt_[0], playerAt_[1], targetAt_[0], targetAt_[1])) {
        return broken(PropertyName::Heading, now_,
                      "set " + describe(call) + " for the player at (" + number(playerAt_[0]) +
                          ", " + number(playerAt_[1]) + ") and the target at (" +
                          number(targetAt_[0]) + ", " + number(targetAt_[1]) + ")");
    }
    return Due::TimerARestart;
}

Due DueCallTracker::timerARestarted(const CallRecord& call) {
    const bool fixedArguments = argumentsAre(call, {0});
    ++seen_.reaims;
    return fixedArguments ? Due::ControlHash : Due::Broken;
}

// The control hashed must be the reveal-HUD control.
Due DueCallTracker::controlHashed(const CallRecord& call) {
    controlHash_ = call.hashResult();
    if (controlHash_ != revealHudControlHash) {
        return broken(PropertyName::HookProtocol, now_,
                      "hashName was not asked for \"INPUT_REVEAL_HUD\"");
    }
    return Due::ControlPressed;
}

// Whole seconds on the stopwatch at `at`, or -1 before it first started.
double DueCallTracker::stopwatchAt(sim::Millis at) const {
    if (!stopwatchStart_) {
        return -1.0;
    }
    return static_cast<double>(at / millisecondsPerSecond -
                               *stopwatchStart_ / millisecondsPerSecond);
}

// A press or a full interval on the stopwatch starts a hint; nothing else may.
Due DueCallTracker::controlPolled(const CallRecord& call) {
    if (!argumentsAre(call, {0, controlHash_})) {
        return Due::Broken;
    }
    pressed_ = call.booleanResult();
    elapsed_ = stopwatchAt(now_);
    interval_ = settings_.value(Setting::AutomaticTriggersInterval);
    if (pressed_ || elapsed_ >= static_cast<double>(interval_)) {
        return Due::HintStartTimer;
    }
    forbidden_ |= HintStartNotDue;
    return afterHintStart();
}

// Why a hint is due or not, as the last poll and the stopwatch say.
std::string DueCallTracker::hintStartReason() const {
    return pressed_ ? std::string("the reveal-HUD control was just pressed")
                    : "the stopwatch shows " + number(elapsed_) + " s of an interval of " +
                          std::to_string(interval_) + " s";
}

std::string DueCallTracker::hintStartDue() const {
    return "a hint is due: " + hintStartReason();
}

Due DueCallTracker::hintStarted(const CallRecord& call) {
    if (!argumentsAre(call, {0})) {
        return Due::Broken;
    }
    stopwatchStart_ = now_;
    hintActive_ = true;
    ++seen_.hintStarts;
    return afterHintStart();
}

// A hint raising the wind reads timer B; otherwise the wanted speed follows.
Due DueCallTracker::afterHintStart() {
    if (settings_.on(Setting::EnalbeHintWind) && hintActive_) {
        wanted_ = static_cast<float>(settings_.value(Setting::HintWindSpeed));
        return Due::HintTimerRead;
    }
    forbidden_ |= TimerBWithoutHint;
    return wantedSpeed();
}

// Timer B beyond the hint's duration ends the hint; otherwise nothing may end it.
Due DueCallTracker::timerBRead(const CallRecord& call) {
    timerB_ = call.integerResult();
    timerBAt_ = call.at;
    hintLimit_ = std::int64_t{settings_.value(Setting::HintDuration)} * millisecondsPerSecond;
    if (timerB_ > hintLimit_) {
        // The hint is over even if restarting timer B then fails.
        hintActive_ = false;
        return Due::HintEndTimer;
    }
    forbidden_ |= HintEndNotDue;
    return wantedSpeed();
}

// Timer B's reading against the hint's duration.
std::string DueCallTracker::timerBReading() const {
    return "timer B read " + std::to_string(timerB_) + " against \"HintDuration\" x " +
           std::to_string(millisecondsPerSecond) + " = " + std::to_string(hintLimit_);
}

std::string DueCallTracker::hintEndDue() const {
    return "the hint ends: " + timerBReading();
}

Due DueCallTracker::hintEnded(const CallRecord& call) {
    if (!argumentsAre(call, {0})) {
        return Due::Broken;
    }
    stopwatchStart_ = timerBAt_;
    ++seen_.hintEnds;
    return wantedSpeed();
}

} // namespace tolvane::restatement
