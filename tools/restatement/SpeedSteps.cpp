// The end of an active pass: the wanted speed, set at once or ramped to, and the ramp back of a
// pass whose gates failed after an active one.
#include "DueCallTracker.h"
#include "PluginRules.h"

#include <cmath>

namespace tolvane::restatement {

using sim::CallRecord;

// The wanted speed is set at once when within largestDirectChange of the speed read, else
// ramped to.
Due DueCallTracker::wantedSpeed() {
    if (std::fabs(wanted_ - current_) > largestDirectChange) {
        return startRamp(wanted_, PropertyName::SpeedsSet, Due::RampEndTimer);
    }
    return Due::SpeedSet;
}

std::string DueCallTracker::wantedSpeedReason() const {
    return "wanted " + number(wanted_) + " lies within " + number(largestDirectChange) +
           " of the " + number(current_) + " read";
}

Due DueCallTracker::speedSet(const CallRecord& call) {
    if (call.floatArgument(0) != wanted_) {
        return broken(PropertyName::SpeedsSet, call.at,
                      "set " + describe(call) + ", but the pass wants " + number(wanted_));
    }
    return endPass(PropertyName::SpeedsSet);
}

// A ramp to `target`, restated: one reading, then steps of rampStep in single precision, each
// followed by a wait of rampWait, while the distance is at least a step and a step still moves
// the speed (beyond 2^23 a half step no longer moves a float).
Due DueCallTracker::startRamp(float target, PropertyName property, Due after) {
    rampTarget_ = target;
    rampProperty_ = property;
    afterRamp_ = after;
    return Due::RampRead;
}

// The ramp's one speed read, from which its steps add up.
Due DueCallTracker::rampRead(const CallRecord& call) {
    rampSpeed_ = call.floatResult();
    rampStart_ = rampSpeed_;
    rampIncrement_ = rampTarget_ - rampSpeed_ > 0.0f ? rampStep : -rampStep;
    return nextRampStep();
}

std::string DueCallTracker::rampReadReason() const {
    return "a ramp reads the speed once: " +
           (rampProperty_ == PropertyName::SpeedsSet
                ? "wanted " + number(wanted_) + ", read " + number(current_)
                : std::string("the gates failed after an active pass"));
}

// The next step of the ramp, or its end.
Due DueCallTracker::nextRampStep() {
    if (std::fabs(rampTarget_ - rampSpeed_) < rampStep) {
        return endRamp();
    }
    const float stepped = rampSpeed_ + rampIncrement_;
    if (stepped == rampSpeed_) {
        return endRamp();
    }
    rampSpeed_ = stepped;
    return Due::RampStep;
}

Due DueCallTracker::rampStepSet(const CallRecord& call) {
    if (call.floatArgument(0) != rampSpeed_) {
        return broken(rampProperty_, call.at,
                      "ramp step " + describe(call) + ", expected " + number(rampSpeed_) +
                          toward());
    }
    return Due::RampWait;
}

std::string DueCallTracker::rampStepReason() const {
    return "a ramp step" + toward();
}

Due DueCallTracker::rampWaited(const CallRecord&) {
    ++seen_.rampSteps;
    return nextRampStep();
}

// The ramp has ended: no further step may follow.
Due DueCallTracker::endRamp() {
    forbidden_ |= RampPastEnd;
    passEnd_ = rampProperty_;
    return afterRamp_;
}

// The ramp's target and start, as a violation names them.
std::string DueCallTracker::toward() const {
    return " toward " + number(rampTarget_) + " from " + number(rampStart_);
}

Due DueCallTracker::rampClocksRestarted(const CallRecord& call) {
    const bool fixedArguments = argumentsAre(call, {0});
    stopwatchStart_ = call.at;
    return fixedArguments ? Due::PassWait : Due::Broken;
}

// The pass's closing wait is due, ruled by `property`.
Due DueCallTracker::endPass(PropertyName property) {
    passEnd_ = property;
    return Due::PassWait;
}

} // namespace tolvane::restatement
