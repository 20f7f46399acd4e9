#include "CallReader.h"

#include "NativeHashes.h"
#include "Natives.h"
#include "TextFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace tolvane::restatement {

namespace {

using sim::HookCallKind;
using sim::Millis;
using sim::TraceEntry;
namespace h = native_hash;

constexpr float startUpSpeed = 2.0f;
constexpr std::uint64_t startUpWait = 500;
constexpr std::uint64_t passWait = 0;
constexpr std::int32_t reaimAfter = 500; // timer A, in milliseconds
constexpr float largestDirectChange = 3.0f;
constexpr float rampStep = 0.5f;
constexpr std::uint64_t rampWait = 100;
constexpr std::int64_t millisecondsPerSecond = 1000;
constexpr std::uint64_t fixedTextKind = 10; // the first argument of every literal text
constexpr std::string_view revealHudControl = "INPUT_REVEAL_HUD";
// The heading's scale: the double nearest 1/3.14159265, the plugin's value of pi.
constexpr double inversePi = 0.31830988654751274;
constexpr std::int32_t fullCircle = 360;

// The low 32 bits of a word, where the game's answers and most arguments sit.
std::uint32_t low(std::uint64_t word) {
    return static_cast<std::uint32_t>(word);
}
// The call's answer read as an integer, a number of single precision or a truth value.
std::int32_t integerResult(const TraceEntry& entry) {
    return static_cast<std::int32_t>(low(entry.served[0]));
}
float floatResult(const TraceEntry& entry, std::size_t slot = 0) {
    return std::bit_cast<float>(low(entry.served[slot]));
}
bool booleanResult(const TraceEntry& entry) {
    return low(entry.served[0]) != 0;
}
// The call's first argument as a number of single precision (NaN without one).
float floatArgument(const TraceEntry& entry) {
    return entry.arguments.size() == 0 ? std::nanf("")
                                       : std::bit_cast<float>(low(entry.arguments[0]));
}
// Whether the entry is a call of this game function.
bool isCall(const TraceEntry& entry, std::uint64_t hash) {
    return entry.kind == HookCallKind::NativeCall && entry.value == hash;
}

// A number in a violation's text, with up to nine significant digits.
std::string number(double value) {
    return text::significant(value, 9);
}

// The game function's name, or its hash where the host does not know it.
std::string nativeName(std::uint64_t hash) {
    const sim::NativeInfo* native = sim::findNative(hash);
    return native == nullptr ? sim::hexWord(hash) : std::string(native->name);
}

// The call as a violation names it, with the speed or heading it sets.
std::string describe(const TraceEntry& entry) {
    if (entry.kind == HookCallKind::ScriptWait) {
        return "scriptWait(" + std::to_string(entry.value) + ")";
    }
    if (entry.kind != HookCallKind::NativeCall) {
        return "a registration call";
    }
    std::string text = nativeName(entry.value);
    if (entry.value == h::setWindSpeed || entry.value == h::setWindDirection) {
        text += "(" + number(floatArgument(entry)) + ")";
    }
    return text;
}

// The heading the plugin must hand to the game for these positions, restated step by step: the
// vector from the target to the player, the arctangent of (dx, dy) in double precision rounded
// once to single, scaled by -180 and by 1/pi, truncated, wrapped into 0 to 359.
float headingFor(float fromX, float fromY, float toX, float toY) {
    const float dx = fromX - toX;
    const float dy = fromY - toY;
    const auto arctangent =
        static_cast<float>(std::atan2(static_cast<double>(dx), static_cast<double>(dy)));
    const float scaled = arctangent * -180.0f;
    const auto degrees = static_cast<float>(static_cast<double>(scaled) * inversePi);
    const auto truncated = static_cast<std::int32_t>(degrees);
    return static_cast<float>((fullCircle - truncated) % fullCircle);
}

// Which call must come next. The guarded part of a pass runs from TargetGate to RampEndTimer:
// a game function failing there is caught.
enum class Due {
    StartWait,
    StartPlayer,
    StartSpeedSet,
    StartSecondWait,
    StartSpeedRead,
    PassPlayer,
    TargetGate,
    MissionGate,
    RadarGate,
    ActiveSpeedRead,
    TimerA,
    PlayerPosition,
    TargetPoint,
    Direction,
    TimerARestart,
    ControlHash,
    ControlPressed,
    HintStartTimer,
    HintTimerRead,
    HintEndTimer,
    SpeedSet,
    RampRead,
    RampStep,
    RampWait,
    RampEndTimer,
    FailureText,
    FailureStep1,
    FailureStep2,
    FailureStep3,
    PassWait,
    Nothing,          // "Enabled" is off: the script ends after its start-up
    Broken,           // a rule was broken
    UnguardedFailure, // a game call failed where no guard catches it
};

// The property that rules a due call: the one named with it, the ramp's (the wanted speed's or
// the ramp back's), or the one of how the pass went (for the pass's closing wait).
enum class RuledBy { Named, Ramp, PassEnd };

// One call the restatement can expect, the property that rules it and why it is due (where
// that depends on what the pass read, the reader says it).
struct DueCall {
    Due due;
    HookCallKind kind;
    std::uint64_t value; // the game function's hash, or the wait's milliseconds
    PropertyName property;
    RuledBy ruledBy;
    std::string_view why;
};

constexpr auto call = HookCallKind::NativeCall;
constexpr auto wait = HookCallKind::ScriptWait;
using P = PropertyName;
using enum RuledBy;

// The start-up, a pass and its ramp, the display of a caught failure, in the order of Due.
constexpr std::array dueCalls{
    DueCall{Due::StartWait, wait, startUpWait, P::ScriptLifetime, Named,
            "the script begins with a wait of 500 ms"},
    DueCall{Due::StartPlayer, call, h::getPlayerCharacter, P::ScriptLifetime, Named,
            "the settings start-up"},
    DueCall{Due::StartSpeedSet, call, h::setWindSpeed, P::SpeedsSet, Named,
            "the start-up sets 2.0"},
    DueCall{Due::StartSecondWait, wait, startUpWait, P::ScriptLifetime, Named,
            "the second wait of the start-up"},
    DueCall{Due::StartSpeedRead, call, h::getWindSpeed, P::RampBack, Named,
            "the start-up reads the speed to return to"},
    DueCall{Due::PassPlayer, call, h::getPlayerCharacter, P::HookProtocol, Named,
            "every pass begins with the player"},
    DueCall{Due::TargetGate, call, h::isTargetPointSet, P::Gates, Named, "the first gate"},
    DueCall{Due::MissionGate, call, h::isMissionActive, P::Gates, Named, "the second gate"},
    DueCall{Due::RadarGate, call, h::isRadarHidden, P::Gates, Named, "the third gate"},
    DueCall{Due::ActiveSpeedRead, call, h::getWindSpeed, P::Gates, Named,
            "an active pass reads the speed after its gates"},
    DueCall{Due::TimerA, call, h::readTimerA, P::Heading, Named, "every active pass reads timer A"},
    DueCall{Due::PlayerPosition, call, h::getEntityPosition, P::Heading, Named,
            "timer A read more than 500"},
    DueCall{Due::TargetPoint, call, h::getTargetPoint, P::Heading, Named,
            "timer A read more than 500"},
    DueCall{Due::Direction, call, h::setWindDirection, P::Heading, Named,
            "timer A read more than 500"},
    DueCall{Due::TimerARestart, call, h::setTimerA, P::Heading, Named,
            "timer A restarts after a re-aim"},
    DueCall{Due::ControlHash, call, h::hashName, P::HookProtocol, Named,
            "the control is hashed on every active pass"},
    DueCall{Due::ControlPressed, call, h::isControlJustPressed, P::HintStart, Named,
            "the control is polled on every active pass"},
    DueCall{Due::HintStartTimer, call, h::setTimerB, P::HintStart, Named, "a hint is due"},
    DueCall{Due::HintTimerRead, call, h::readTimerB, P::HintEnd, Named,
            "a hint runs with \"EnalbeHintWind\" on"},
    DueCall{Due::HintEndTimer, call, h::setTimerB, P::HintEnd, Named, "the hint ends"},
    DueCall{Due::SpeedSet, call, h::setWindSpeed, P::SpeedsSet, Named,
            "the wanted speed lies within 3 of the speed read"},
    DueCall{Due::RampRead, call, h::getWindSpeed, P::SpeedsSet, Ramp,
            "a ramp reads the speed once"},
    DueCall{Due::RampStep, call, h::setWindSpeed, P::SpeedsSet, Ramp, "a ramp step"},
    DueCall{Due::RampWait, wait, rampWait, P::SpeedsSet, Ramp,
            "every ramp step is followed by a wait of 100 ms"},
    DueCall{Due::RampEndTimer, call, h::setTimerB, P::SpeedsSet, Named,
            "the clocks restart after a ramp"},
    DueCall{Due::FailureText, call, h::makeLiteralText, P::FailureGuard, Named,
            "a caught failure is shown"},
    DueCall{Due::FailureStep1, call, h::displayTextStep1, P::FailureGuard, Named,
            "the text is shown in three steps"},
    DueCall{Due::FailureStep2, call, h::displayTextStep2, P::FailureGuard, Named,
            "the text is shown in three steps"},
    DueCall{Due::FailureStep3, call, h::displayTextStep3, P::FailureGuard, Named,
            "the text is shown in three steps"},
    DueCall{Due::PassWait, wait, passWait, P::GivesWay, PassEnd,
            "every pass ends with a wait of 0"},
};

// The table is indexed by Due, and names a call for every state that expects one.
constexpr bool inDueOrder() {
    for (std::size_t index = 0; index < dueCalls.size(); ++index) {
        if (dueCalls[index].due != static_cast<Due>(index)) {
            return false;
        }
    }
    return dueCalls.back().due == Due::PassWait;
}
static_assert(inDueOrder());

} // namespace

class CallReader::Reading {
  public:
    Reading(const sim::Scenario& scenario, const SettingsReference& settings,
            const std::vector<sim::ShownText>& shown)
        : scenario_(scenario), settings_(settings), shown_(shown) {}

    // Takes one game call or wait.
    void read(const TraceEntry& entry) {
        if (due_ == Due::Broken || due_ == Due::UnguardedFailure) {
            return;
        }
        if (pendingActiveRead_) {
            settlePendingRead(entry);
            return;
        }
        if (due_ == Due::Nothing) {
            broken(PropertyName::ScriptLifetime, entry.at,
                   "\"Enabled\" is off, yet the script went on with " + describe(entry));
            return;
        }
        if (!passesForbidden(entry)) {
            return;
        }
        take(entry);
    }

    std::optional<Violation> violation() const {
        return violation_ ? violation_ : pendingActiveRead_;
    }

    // The call that must come next and why, or why none may.
    std::string dueCall() const {
        switch (due_) {
        case Due::Nothing:
            return "none: \"Enabled\" is off";
        case Due::Broken:
            return "none: a rule was broken";
        case Due::UnguardedFailure:
            return "none: a game call failed outside the guard";
        default:
            return callName(expected()) + " (" + why() + ")";
        }
    }

    const Coverage& seen() const { return seen_; }
    bool startedUp() const { return startedUp_; }
    bool unguardedFailure() const { return due_ == Due::UnguardedFailure; }

  private:
    // What the very next call must not be, each as one rule of the pass says it.
    enum Forbidden : unsigned {
        ReaimNotDue = 1u << 0,             // heading: timer A read not more than 500
        HintStartNotDue = 1u << 1,         // hint-start: no press, the stopwatch short
        HintEndNotDue = 1u << 2,           // hint-end: timer B within the duration
        TimerBWithoutHint = 1u << 3,       // hint-end: no hint raises the wind
        RampPastEnd = 1u << 4,             // the ramp's property: the ramp has ended
        ActiveAfterFailedGate = 1u << 5,   // gates: a gate failed
        ActiveAfterRampBackRead = 1u << 6, // gates: timer A after the ramp back's read
    };

    // The due call as a violation names it.
    static std::string callName(const DueCall& call) {
        return call.kind == HookCallKind::ScriptWait
                   ? "scriptWait(" + std::to_string(call.value) + ")"
                   : nativeName(call.value);
    }

    // The call due now; not asked once nothing more is due.
    const DueCall& expected() const { return dueCalls[static_cast<std::size_t>(due_)]; }

    // The property that rules the due call in the pass being read.
    PropertyName rulingProperty(const DueCall& call) const {
        switch (call.ruledBy) {
        case RuledBy::Ramp:
            return rampProperty_;
        case RuledBy::PassEnd:
            return passEnd_;
        default:
            return call.property;
        }
    }

    // Why the due call is due, with what the pass read where that is the reason.
    std::string why() const {
        switch (due_) {
        case Due::PlayerPosition:
        case Due::TargetPoint:
        case Due::Direction:
            return "timer A read " + std::to_string(timerA_) + ", more than 500";
        case Due::HintStartTimer:
            return "a hint is due: " + hintStartReason();
        case Due::HintEndTimer:
            return "the hint ends: " + timerBReading();
        case Due::SpeedSet:
            return "wanted " + number(wanted_) + " lies within 3 of the " + number(current_) +
                   " read";
        case Due::RampRead:
            return "a ramp reads the speed once: " +
                   (rampProperty_ == PropertyName::SpeedsSet
                        ? "wanted " + number(wanted_) + ", read " + number(current_)
                        : std::string("the gates failed after an active pass"));
        case Due::RampStep:
            return "a ramp step" + toward();
        case Due::FailureText:
            return "a caught failure is shown: " + failure_ + " in " + nativeName(failedCall_);
        default:
            return std::string(expected().why);
        }
    }

    // Whether a game function failing now is caught by the pass's guard.
    bool guarded() const { return due_ >= Due::TargetGate && due_ <= Due::RampEndTimer; }

    // Reports the first broken rule; nothing more is read.
    void broken(PropertyName property, Millis at, std::string detail) {
        violation_ = Violation{property, at, std::move(detail)};
        due_ = Due::Broken;
    }

    // The rules of what may not come next that a call of this game function would break, if
    // they were in force: most calls break none, and are let through at once.
    static unsigned rulesCalled(const TraceEntry& entry) {
        struct Breaking {
            std::uint64_t hash;
            unsigned rules;
        };
        static constexpr std::array breaking{
            Breaking{h::getEntityPosition, ReaimNotDue},
            Breaking{h::setWindDirection, ReaimNotDue},
            Breaking{h::setTimerB, HintStartNotDue | HintEndNotDue},
            Breaking{h::readTimerB, TimerBWithoutHint},
            Breaking{h::setWindSpeed, RampPastEnd},
            Breaking{h::isMissionActive, ActiveAfterFailedGate},
            Breaking{h::isRadarHidden, ActiveAfterFailedGate},
            Breaking{h::getWindSpeed, ActiveAfterFailedGate},
            Breaking{h::readTimerA, ActiveAfterRampBackRead},
        };
        if (entry.kind != HookCallKind::NativeCall) {
            return 0;
        }
        unsigned rules = 0;
        for (const Breaking& call : breaking) {
            rules |= call.hash == entry.value ? call.rules : 0u;
        }
        return rules;
    }

    // Checks the call against what the last one forbade; false when it broke such a rule or
    // is held until the call after it tells which rule it broke.
    bool passesForbidden(const TraceEntry& entry) {
        const unsigned rules = std::exchange(forbidden_, 0u);
        if (rules == 0) {
            return true;
        }
        const unsigned breaks = rules & rulesCalled(entry);
        if (breaks == 0) {
            return true;
        }
        constexpr const char* activeAfterFailure =
            "the pass went on as active though a gate failed";
        if ((breaks & ReaimNotDue) != 0) {
            broken(PropertyName::Heading, now_,
                   "re-aimed though timer A read " + std::to_string(timerA_) +
                       ", not more than 500");
        } else if ((breaks & HintStartNotDue) != 0) {
            broken(PropertyName::HintStart, now_, "a hint started, but " + hintStartReason());
        } else if ((breaks & HintEndNotDue) != 0) {
            broken(PropertyName::HintEnd, timerBAt_, "the hint ended, but " + timerBReading());
        } else if ((breaks & TimerBWithoutHint) != 0) {
            broken(PropertyName::HintEnd, now_, "timer B read though no hint raises the wind");
        } else if ((breaks & RampPastEnd) != 0) {
            broken(rampProperty_, entry.at,
                   "the ramp" + toward() + " went on with " + describe(entry) + " after " +
                       number(rampSpeed_) +
                       (floatArgument(entry) == rampSpeed_ ? ", a step that does not move the speed"
                                                           : ", past its end"));
        } else if ((breaks & ActiveAfterRampBackRead) != 0) {
            broken(PropertyName::Gates, rampBackReadAt_, activeAfterFailure);
        } else if (!isCall(entry, h::getWindSpeed)) { // a gate of an active pass
            broken(PropertyName::Gates, entry.at, activeAfterFailure);
        } else {
            if (due_ == Due::PassWait) {
                // Either an active pass's speed read (timer A next) or a ramp back that is not
                // due: the call after it tells.
                pendingActiveRead_ =
                    Violation{passEnd_, entry.at,
                              "expected scriptWait(0) (" + why() + "), got " + describe(entry)};
                return false;
            }
            // The ramp back's read, which an active pass would follow with timer A.
            take(entry);
            if (due_ != Due::Broken && due_ != Due::UnguardedFailure) {
                forbidden_ |= ActiveAfterRampBackRead;
                rampBackReadAt_ = entry.at;
            }
            return false;
        }
        return due_ != Due::Broken;
    }

    // Tells by the call after a held speed read which rule that read broke.
    void settlePendingRead(const TraceEntry& entry) {
        const Violation pending = *std::exchange(pendingActiveRead_, std::nullopt);
        if (isCall(entry, h::readTimerA)) {
            broken(PropertyName::Gates, pending.at,
                   "the pass went on as active though a gate failed");
            return;
        }
        violation_ = pending;
        due_ = Due::Broken;
    }

    // Whether the entry is the due call: the same game function, or a wait as long.
    bool fits(const TraceEntry& entry, const DueCall& call) const {
        return entry.kind == call.kind && entry.value == call.value;
    }

    // Whether the scenario made this call fail, with this message, at this time.
    bool injected(const TraceEntry& entry) const {
        return std::any_of(scenario_.faults.begin(), scenario_.faults.end(),
                           [&entry](const sim::NativeFault& fault) {
                               return fault.hash == entry.value && fault.when.contains(entry.at) &&
                                      fault.message == entry.failure;
                           });
    }

    // The due call: checked against what is due, then its answer read into the restatement.
    void take(const TraceEntry& entry) {
        const DueCall& call = expected();
        if (!fits(entry, call)) {
            broken(rulingProperty(call), entry.at,
                   "expected " + callName(call) + " (" + why() + "), got " + describe(entry));
            return;
        }
        if (entry.kind == HookCallKind::NativeCall && !entry.failure.empty()) {
            if (!injected(entry)) {
                broken(PropertyName::HookProtocol, entry.at,
                       "the game refused " + describe(entry) + ": " + entry.failure);
            } else if (!guarded()) {
                due_ = Due::UnguardedFailure;
            } else {
                caught(entry);
            }
            return;
        }
        advance(entry);
    }

    // Reports a call whose arguments are not exactly these words.
    void expectArguments(const TraceEntry& entry, std::initializer_list<std::uint64_t> words) {
        if (std::equal(entry.arguments.begin(), entry.arguments.end(), words.begin(),
                       words.end())) {
            return;
        }
        std::string shown;
        for (const std::uint64_t word : entry.arguments) {
            shown += (shown.empty() ? "" : ", ") + sim::hexWord(word);
        }
        broken(PropertyName::HookProtocol, entry.at,
               nativeName(entry.value) + " called with (" + shown + ")");
    }

    // Reads the answer of the due call, which fitted, and says what is due after it.
    void advance(const TraceEntry& entry) {
        switch (due_) {
        case Due::StartWait:
            due_ = Due::StartPlayer;
            return;
        case Due::StartPlayer:
            player_ = integerResult(entry);
            due_ = Due::StartSpeedSet;
            return;
        case Due::StartSpeedSet:
            return startUpSpeedSet(entry);
        case Due::StartSecondWait:
            due_ = Due::StartSpeedRead;
            return;
        case Due::StartSpeedRead:
            startSpeed_ = floatResult(entry);
            due_ = Due::PassPlayer;
            return;
        case Due::PassPlayer:
            player_ = integerResult(entry);
            wasActive_ = active_;
            ++seen_.passes;
            due_ = Due::TargetGate;
            return;
        case Due::TargetGate:
            if (!booleanResult(entry)) {
                return gateFailed();
            }
            due_ = Due::MissionGate;
            return;
        case Due::MissionGate:
            if (booleanResult(entry) && !settings_.on(Setting::AllowInMissions)) {
                return gateFailed();
            }
            due_ = Due::RadarGate;
            return;
        case Due::RadarGate:
            if (!booleanResult(entry) && settings_.on(Setting::DisableWhenRadarIsVisible)) {
                return gateFailed();
            }
            active_ = true;
            ++seen_.activePasses;
            due_ = Due::ActiveSpeedRead;
            return;
        case Due::ActiveSpeedRead:
            return activeSpeedRead(entry);
        case Due::TimerA:
            return timerARead(entry);
        case Due::PlayerPosition:
            expectArguments(entry, {low(static_cast<std::uint32_t>(player_)), 1, 0});
            playerAt_ = {floatResult(entry, 0), floatResult(entry, 1)};
            return continueUnlessBroken(Due::TargetPoint);
        case Due::TargetPoint:
            targetAt_ = {floatResult(entry, 0), floatResult(entry, 1)};
            due_ = Due::Direction;
            return;
        case Due::Direction:
            return directionSet(entry);
        case Due::TimerARestart:
            expectArguments(entry, {0});
            ++seen_.reaims;
            return continueUnlessBroken(Due::ControlHash);
        case Due::ControlHash:
            return controlHashed(entry);
        case Due::ControlPressed:
            return controlPolled(entry);
        case Due::HintStartTimer:
            expectArguments(entry, {0});
            if (due_ == Due::Broken) {
                return;
            }
            stopwatchStart_ = now_;
            hintActive_ = true;
            ++seen_.hintStarts;
            return afterHintStart();
        case Due::HintTimerRead:
            return timerBRead(entry);
        case Due::HintEndTimer:
            expectArguments(entry, {0});
            if (due_ == Due::Broken) {
                return;
            }
            stopwatchStart_ = timerBAt_;
            ++seen_.hintEnds;
            return wantedSpeed();
        case Due::SpeedSet:
            if (floatArgument(entry) != wanted_) {
                return broken(PropertyName::SpeedsSet, entry.at,
                              "set " + describe(entry) + ", but the pass wants " + number(wanted_));
            }
            return endPass(PropertyName::SpeedsSet);
        case Due::RampRead:
            return rampRead(entry);
        case Due::RampStep:
            if (floatArgument(entry) != rampSpeed_) {
                return broken(rampProperty_, entry.at,
                              "ramp step " + describe(entry) + ", expected " + number(rampSpeed_) +
                                  toward());
            }
            due_ = Due::RampWait;
            return;
        case Due::RampWait:
            ++seen_.rampSteps;
            return nextRampStep();
        case Due::RampEndTimer:
            expectArguments(entry, {0});
            stopwatchStart_ = entry.at;
            return continueUnlessBroken(Due::PassWait);
        case Due::FailureText:
            if (entry.arguments.size() == 0 || entry.arguments[0] != fixedTextKind) {
                return broken(PropertyName::HookProtocol, entry.at,
                              "makeLiteralText without the fixed 10 first");
            }
            failureText_ = entry.served[0];
            due_ = Due::FailureStep1;
            return;
        case Due::FailureStep1:
            expectArguments(entry, {failureText_});
            return continueUnlessBroken(Due::FailureStep2);
        case Due::FailureStep2:
            due_ = Due::FailureStep3;
            return;
        case Due::FailureStep3:
            return failureShown();
        default: // PassWait
            due_ = Due::PassPlayer;
            return;
        }
    }

    // Moves on to `next` unless the call just read broke a rule.
    void continueUnlessBroken(Due next) {
        if (due_ != Due::Broken) {
            due_ = next;
        }
    }

    // The start-up's 2.0 ends the start-up, or the script when "Enabled" is off.
    void startUpSpeedSet(const TraceEntry& entry) {
        if (floatArgument(entry) != startUpSpeed) {
            return broken(PropertyName::SpeedsSet, entry.at,
                          "the start-up set " + describe(entry) + ", not 2.0");
        }
        startedUp_ = true;
        due_ = settings_.on(Setting::Enabled) ? Due::StartSecondWait : Due::Nothing;
    }

    // An inactive pass: after an active one, the ramp back; then the pass's wait.
    void gateFailed() {
        forbidden_ |= ActiveAfterFailedGate;
        active_ = false;
        if (!wasActive_) {
            return endPass(PropertyName::RampBack);
        }
        ++seen_.rampsBack;
        startRamp(startSpeed_, PropertyName::RampBack, Due::PassWait);
    }

    // An active pass's speed read; on activation the hint starts with the stopwatch.
    void activeSpeedRead(const TraceEntry& entry) {
        now_ = entry.at;
        current_ = floatResult(entry);
        wanted_ = static_cast<float>(settings_.value(Setting::NormalWindSpeed));
        if (!wasActive_) {
            hintActive_ = true;
            stopwatchStart_ = now_;
        }
        due_ = Due::TimerA;
    }

    // Timer A above 500 ms makes the pass re-aim; otherwise no re-aim may follow.
    void timerARead(const TraceEntry& entry) {
        timerA_ = integerResult(entry);
        if (timerA_ > reaimAfter) {
            due_ = Due::PlayerPosition;
            return;
        }
        forbidden_ |= ReaimNotDue;
        due_ = Due::ControlHash;
    }

    // The heading set must be the one restated for the positions the pass got.
    void directionSet(const TraceEntry& entry) {
        const float heading = floatArgument(entry);
        if (heading != headingFor(playerAt_[0], playerAt_[1], targetAt_[0], targetAt_[1])) {
            return broken(PropertyName::Heading, now_,
                          "set " + describe(entry) + " for the player at (" + number(playerAt_[0]) +
                              ", " + number(playerAt_[1]) + ") and the target at (" +
                              number(targetAt_[0]) + ", " + number(targetAt_[1]) + ")");
        }
        due_ = Due::TimerARestart;
    }

    // The control hashed must be the reveal-HUD control.
    void controlHashed(const TraceEntry& entry) {
        controlHash_ = low(entry.served[0]);
        if (controlHash_ != sim::nameHash(revealHudControl)) {
            return broken(PropertyName::HookProtocol, now_,
                          "hashName was not asked for \"INPUT_REVEAL_HUD\"");
        }
        due_ = Due::ControlPressed;
    }

    // Whole seconds on the stopwatch at `at`, or -1 before it first started.
    double stopwatchAt(Millis at) const {
        if (!stopwatchStart_) {
            return -1.0;
        }
        return static_cast<double>(at / millisecondsPerSecond -
                                   *stopwatchStart_ / millisecondsPerSecond);
    }

    // A press or a full interval on the stopwatch starts a hint; nothing else may.
    void controlPolled(const TraceEntry& entry) {
        expectArguments(entry, {0, controlHash_});
        if (due_ == Due::Broken) {
            return;
        }
        pressed_ = booleanResult(entry);
        elapsed_ = stopwatchAt(now_);
        interval_ = settings_.value(Setting::AutomaticTriggersInterval);
        if (pressed_ || elapsed_ >= static_cast<double>(interval_)) {
            due_ = Due::HintStartTimer;
            return;
        }
        forbidden_ |= HintStartNotDue;
        afterHintStart();
    }

    // Why a hint is due or not, as the last poll and the stopwatch say.
    std::string hintStartReason() const {
        return pressed_ ? std::string("the reveal-HUD control was just pressed")
                        : "the stopwatch shows " + number(elapsed_) + " s of an interval of " +
                              std::to_string(interval_) + " s";
    }

    // A hint raising the wind reads timer B; otherwise the wanted speed follows.
    void afterHintStart() {
        if (settings_.on(Setting::EnalbeHintWind) && hintActive_) {
            wanted_ = static_cast<float>(settings_.value(Setting::HintWindSpeed));
            due_ = Due::HintTimerRead;
            return;
        }
        forbidden_ |= TimerBWithoutHint;
        wantedSpeed();
    }

    // Timer B beyond the hint's duration ends the hint; otherwise nothing may end it.
    void timerBRead(const TraceEntry& entry) {
        timerB_ = integerResult(entry);
        timerBAt_ = entry.at;
        hintLimit_ = std::int64_t{settings_.value(Setting::HintDuration)} * millisecondsPerSecond;
        if (timerB_ > hintLimit_) {
            // The hint is over even if restarting timer B then fails.
            hintActive_ = false;
            due_ = Due::HintEndTimer;
            return;
        }
        forbidden_ |= HintEndNotDue;
        wantedSpeed();
    }

    // Timer B's reading against the hint's duration.
    std::string timerBReading() const {
        return "timer B read " + std::to_string(timerB_) +
               " against \"HintDuration\" x 1000 = " + std::to_string(hintLimit_);
    }

    // The wanted speed is set at once when within 3 of the speed read, else ramped to.
    void wantedSpeed() {
        if (std::fabs(wanted_ - current_) > largestDirectChange) {
            return startRamp(wanted_, PropertyName::SpeedsSet, Due::RampEndTimer);
        }
        due_ = Due::SpeedSet;
    }

    // A ramp to `target`, restated: one reading, then steps of 0.5 in single precision, each
    // followed by a wait of 100 ms, while the distance is at least a step and a step still
    // moves the speed (beyond 2^23 a half step no longer moves a float).
    void startRamp(float target, PropertyName property, Due after) {
        rampTarget_ = target;
        rampProperty_ = property;
        afterRamp_ = after;
        due_ = Due::RampRead;
    }

    // The ramp's one speed read, from which its steps add up.
    void rampRead(const TraceEntry& entry) {
        rampSpeed_ = floatResult(entry);
        rampStart_ = rampSpeed_;
        rampIncrement_ = rampTarget_ - rampSpeed_ > 0.0f ? rampStep : -rampStep;
        nextRampStep();
    }

    // The next step of the ramp, or its end.
    void nextRampStep() {
        if (std::fabs(rampTarget_ - rampSpeed_) < rampStep) {
            return endRamp();
        }
        const float stepped = rampSpeed_ + rampIncrement_;
        if (stepped == rampSpeed_) {
            return endRamp();
        }
        rampSpeed_ = stepped;
        due_ = Due::RampStep;
    }

    // The ramp has ended: no further step may follow.
    void endRamp() {
        forbidden_ |= RampPastEnd;
        passEnd_ = rampProperty_;
        due_ = afterRamp_;
    }

    // The ramp's target and start, as a violation names them.
    std::string toward() const {
        return " toward " + number(rampTarget_) + " from " + number(rampStart_);
    }

    // A failure the guard catches: its message is shown next, then the pass ends.
    void caught(const TraceEntry& failed) {
        ++seen_.caughtFailures;
        failure_ = failed.failure;
        failedCall_ = failed.value;
        failedAt_ = failed.at;
        due_ = Due::FailureText;
    }

    // The screen must show the caught failure's message.
    void failureShown() {
        const std::size_t shown = seen_.caughtFailures - 1;
        if (shown >= shown_.size() || shown_[shown].text != failure_) {
            return broken(PropertyName::FailureGuard, failedAt_,
                          "the screen did not show the message \"" + failure_ + "\"");
        }
        endPass(PropertyName::FailureGuard);
    }

    // The pass's closing wait is due, ruled by `property`.
    void endPass(PropertyName property) {
        passEnd_ = property;
        due_ = Due::PassWait;
    }

    const sim::Scenario& scenario_;
    const SettingsReference& settings_;
    const std::vector<sim::ShownText>& shown_;

    Due due_ = Due::StartWait;
    unsigned forbidden_ = 0;
    std::optional<Violation> violation_;
    // After a failed gate with no active pass before it, a speed read where the pass's wait
    // was due: an active pass goes on (timer A next) or a ramp back runs that is not due.
    std::optional<Violation> pendingActiveRead_;
    bool startedUp_ = false;
    Coverage seen_;

    // The state the plugin keeps from pass to pass.
    float startSpeed_ = 0.0f;
    bool active_ = false;
    bool hintActive_ = false;
    std::optional<Millis> stopwatchStart_;

    // The pass being read.
    std::int32_t player_ = 0;
    bool wasActive_ = false;
    PropertyName passEnd_ = PropertyName::GivesWay; // the property that rules the pass's wait
    Millis now_ = 0;                                // when an active pass read the speed
    float current_ = 0.0f;                          // the speed it read
    float wanted_ = 0.0f;
    std::int32_t timerA_ = 0;
    std::array<float, 2> playerAt_{};
    std::array<float, 2> targetAt_{};
    std::uint32_t controlHash_ = 0;
    bool pressed_ = false;
    double elapsed_ = 0.0;
    std::int32_t interval_ = 0;
    std::int32_t timerB_ = 0;
    Millis timerBAt_ = 0;
    std::int64_t hintLimit_ = 0;
    Millis rampBackReadAt_ = 0;

    // The ramp being read.
    PropertyName rampProperty_ = PropertyName::SpeedsSet;
    Due afterRamp_ = Due::PassWait;
    float rampTarget_ = 0.0f;
    float rampStart_ = 0.0f;
    float rampSpeed_ = 0.0f; // the last step, or the speed read
    float rampIncrement_ = 0.0f;

    // The failure the guard caught.
    std::string failure_;
    std::uint64_t failedCall_ = 0;
    Millis failedAt_ = 0;
    std::uint64_t failureText_ = 0;
};

CallReader::CallReader(const sim::Scenario& scenario, const SettingsReference& settings,
                       const std::vector<sim::ShownText>& shown)
    : reading_(std::make_unique<Reading>(scenario, settings, shown)) {}

CallReader::~CallReader() = default;

void CallReader::read(const sim::TraceEntry& entry) {
    if (entry.kind == HookCallKind::NativeCall || entry.kind == HookCallKind::ScriptWait) {
        reading_->read(entry);
    }
}

std::optional<Violation> CallReader::violation() const {
    return reading_->violation();
}

std::string CallReader::dueCall() const {
    return reading_->dueCall();
}

const Coverage& CallReader::seen() const {
    return reading_->seen();
}

bool CallReader::startedUp() const {
    return reading_->startedUp();
}

bool CallReader::unguardedFailure() const {
    return reading_->unguardedFailure();
}

} // namespace tolvane::restatement
