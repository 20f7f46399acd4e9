// The rules of what may not come next: a call that a rule of the pass just read forbids breaks
// that rule, whichever call is due.
#include "DueCallTracker.h"
#include "NativeHashes.h"
#include "PluginRules.h"

#include <array>
#include <utility>

namespace tolvane::restatement {

namespace {

namespace h = native_hash;
using sim::CallRecord;

constexpr const char* activeAfterFailure = "the pass went on as active though a gate failed";

} // namespace

// The rules of what may not come next that a call of this game function would break, if they
// were in force: most calls break none, and are let through at once.
unsigned DueCallTracker::rulesCalled(const CallRecord& call) {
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
    if (call.kind != sim::HookCallKind::GameCall) {
        return 0;
    }
    unsigned rules = 0;
    for (const Breaking& candidate : breaking) {
        rules |= candidate.hash == call.value ? candidate.rules : 0u;
    }
    return rules;
}

// Checks the call against what the last one forbade; false when it broke such a rule or is held
// until the call after it tells which rule it broke.
bool DueCallTracker::passesForbidden(const CallRecord& call) {
    const unsigned rules = std::exchange(forbidden_, 0u);
    if (rules == 0) {
        return true;
    }
    const unsigned breaks = rules & rulesCalled(call);
    if (breaks == 0) {
        return true;
    }
    if (breaks == ActiveAfterFailedGate && call.calls(h::getWindSpeed)) {
        return holdActiveRead(call);
    }
    breakForbidden(breaks, call);
    return false;
}

// Reports the first of the rules broken, in the order the pass makes them.
void DueCallTracker::breakForbidden(unsigned breaks, const CallRecord& call) {
    if ((breaks & ReaimNotDue) != 0) {
        broken(PropertyName::Heading, now_,
               "re-aimed though timer A read " + std::to_string(timerA_) + ", not more than " +
                   std::to_string(reaimAfter));
    } else if ((breaks & HintStartNotDue) != 0) {
        broken(PropertyName::HintStart, now_, "a hint started, but " + hintStartReason());
    } else if ((breaks & HintEndNotDue) != 0) {
        broken(PropertyName::HintEnd, timerBAt_, "the hint ended, but " + timerBReading());
    } else if ((breaks & TimerBWithoutHint) != 0) {
        broken(PropertyName::HintEnd, now_, "timer B read though no hint raises the wind");
    } else if ((breaks & RampPastEnd) != 0) {
        const bool standsStill = call.floatArgument(0) == rampSpeed_;
        broken(rampProperty_, call.at,
               "the ramp" + toward() + " went on with " + describe(call) + " after " +
                   number(rampSpeed_) +
                   (standsStill ? ", a step that does not move the speed" : ", past its end"));
    } else if ((breaks & ActiveAfterRampBackRead) != 0) {
        broken(PropertyName::Gates, rampBackReadAt_, activeAfterFailure);
    } else { // a gate of an active pass
        broken(PropertyName::Gates, call.at, activeAfterFailure);
    }
}

// A speed read after a failed gate: either an active pass's (timer A next) or a ramp back's.
bool DueCallTracker::holdActiveRead(const CallRecord& call) {
    if (due_ == Due::PassWait) {
        // Either an active pass's speed read or a ramp back that is not due: the call after it
        // tells.
        pendingActiveRead_ = Violation{passEnd_, call.at,
                                       "expected scriptWait(" + std::to_string(passWait) + ") (" +
                                           why() + "), got " + describe(call)};
        return false;
    }
    // The ramp back's read, which an active pass would follow with timer A.
    take(call);
    if (due_ != Due::Broken && due_ != Due::UnguardedFailure) {
        forbidden_ |= ActiveAfterRampBackRead;
        rampBackReadAt_ = call.at;
    }
    return false;
}

// Tells by the call after a held speed read which rule that read broke.
void DueCallTracker::settlePendingRead(const CallRecord& call) {
    const Violation pending = *std::exchange(pendingActiveRead_, std::nullopt);
    if (call.calls(h::readTimerA)) {
        broken(PropertyName::Gates, pending.at, activeAfterFailure);
        return;
    }
    violation_ = pending;
    due_ = Due::Broken;
}

} // namespace tolvane::restatement
