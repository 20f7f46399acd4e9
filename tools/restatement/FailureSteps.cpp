// A failure the pass's guard catches: its message is shown in full, then the pass ends.
#include "DueCallTracker.h"
#include "PluginRules.h"

namespace tolvane::restatement {

using sim::CallRecord;

Due DueCallTracker::caught(const CallRecord& failed) {
    ++seen_.caughtFailures;
    failure_ = failed.failure;
    failedCall_ = failed.value;
    failedAt_ = failed.at;
    return Due::FailureText;
}

std::string DueCallTracker::caughtFailureReason() const {
    return "a caught failure is shown: " + failure_ + " in " + functionName(failedCall_);
}

Due DueCallTracker::failureTextMade(const CallRecord& call) {
    if (call.argument(0) != fixedTextKind) { // a call without arguments reads 0 here
        return broken(PropertyName::HookProtocol, call.at,
                      "makeLiteralText without the fixed " + std::to_string(fixedTextKind) +
                          " first");
    }
    failureText_ = call.handleResult();
    return Due::FailureStep1;
}

Due DueCallTracker::failureStep1(const CallRecord& call) {
    return argumentsAre(call, {failureText_}) ? Due::FailureStep2 : Due::Broken;
}

// The screen must show the caught failure's message.
Due DueCallTracker::failureShown(const CallRecord&) {
    const std::size_t shown = seen_.caughtFailures - 1;
    if (shown >= shown_.size() || shown_[shown].text != failure_) {
        return broken(PropertyName::FailureGuard, failedAt_,
                      "the screen did not show the message \"" + failure_ + "\"");
    }
    return endPass(PropertyName::FailureGuard);
}

} // namespace tolvane::restatement
