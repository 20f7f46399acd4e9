// How the calls are read: each checked against the call due, a failure told caught or not, then
// its answer read by its row of the table of due calls.
#include "DueCallTracker.h"

#include "GameFunctions.h"
#include "NativeHashes.h"
#include "TextFormat.h"

#include <algorithm>

namespace tolvane::restatement {

using sim::CallRecord;
using sim::HookCallKind;

std::string number(double value) {
    return text::significant(value, 9);
}

std::string functionName(std::uint64_t hash) {
    const sim::GameFunction* function = sim::findGameFunction(hash);
    return function == nullptr ? sim::hexWord(hash) : std::string(function->name);
}

std::string describe(const CallRecord& call) {
    if (call.kind == HookCallKind::ScriptWait) {
        return "scriptWait(" + std::to_string(call.value) + ")";
    }
    if (call.kind != HookCallKind::GameCall) {
        return "a registration call";
    }
    std::string text = functionName(call.value);
    const bool setsWind =
        call.value == native_hash::setWindSpeed || call.value == native_hash::setWindDirection;
    if (setsWind && !call.arguments.empty()) {
        text += "(" + number(call.floatArgument(0)) + ")";
    }
    return text;
}

namespace {

// The due call as a violation names it.
std::string callName(const DueCall& call) {
    return call.kind == HookCallKind::ScriptWait ? "scriptWait(" + std::to_string(call.value) + ")"
                                                 : functionName(call.value);
}

// Whether the call is the due one: the same game function, or a wait as long.
bool fits(const CallRecord& call, const DueCall& due) {
    return call.kind == due.kind && call.value == due.value;
}

} // namespace

void DueCallTracker::read(const CallRecord& call) {
    if (due_ == Due::Broken || due_ == Due::UnguardedFailure) {
        return;
    }
    if (pendingActiveRead_) {
        settlePendingRead(call);
        return;
    }
    if (due_ == Due::Nothing) {
        broken(PropertyName::ScriptLifetime, call.at,
               "\"Enabled\" is off, yet the script went on with " + describe(call));
        return;
    }
    if (forbidden_ != 0 && !passesForbidden(call)) {
        return;
    }
    take(call);
}

std::string DueCallTracker::dueCall() const {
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

PropertyName DueCallTracker::rulingProperty(const DueCall& call) const {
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
std::string DueCallTracker::why() const {
    const DueCall& call = expected();
    return call.explain == nullptr ? std::string(call.why) : (this->*call.explain)();
}

// Whether the scenario made this call fail, with this message, at this time.
bool DueCallTracker::injected(const CallRecord& call) const {
    return std::any_of(scenario_.faults.begin(), scenario_.faults.end(),
                       [&call](const sim::GameFunctionFault& fault) {
                           return fault.hash == call.value && fault.when.contains(call.at) &&
                                  fault.message == call.failure;
                       });
}

// The due call: checked against what is due, then its answer read into the restatement.
void DueCallTracker::take(const CallRecord& call) {
    const DueCall& due = expected();
    if (!fits(call, due)) {
        unexpected(call, due);
        return;
    }
    if (call.kind == HookCallKind::GameCall && !call.failure.empty()) {
        if (!injected(call)) {
            refused(call);
        } else if (due.guard == Guard::Uncaught) {
            due_ = Due::UnguardedFailure;
        } else {
            due_ = caught(call);
        }
        return;
    }
    due_ = (this->*due.read)(call);
}

// Reports the first broken rule; nothing more is read.
Due DueCallTracker::broken(PropertyName property, sim::Millis at, std::string detail) {
    violation_ = Violation{property, at, std::move(detail)};
    due_ = Due::Broken;
    return Due::Broken;
}

// Whether the call's arguments are exactly these words; reports them where they are not.
bool DueCallTracker::argumentsAre(const CallRecord& call,
                                  std::initializer_list<std::uint64_t> words) {
    if (std::equal(call.arguments.begin(), call.arguments.end(), words.begin(), words.end())) {
        return true;
    }
    unexpectedArguments(call);
    return false;
}

// The reports of broken rules are made apart from the reading that every call passes through,
// which then needs none of their strings' registers and clean-ups.
[[gnu::cold]] void DueCallTracker::unexpected(const CallRecord& call, const DueCall& due) {
    broken(rulingProperty(due), call.at,
           "expected " + callName(due) + " (" + why() + "), got " + describe(call));
}

[[gnu::cold]] void DueCallTracker::refused(const CallRecord& call) {
    broken(PropertyName::HookProtocol, call.at,
           "the game refused " + describe(call) + ": " + call.failure);
}

[[gnu::cold]] void DueCallTracker::unexpectedArguments(const CallRecord& call) {
    std::string shown;
    for (const std::uint64_t word : call.arguments) {
        shown += (shown.empty() ? "" : ", ") + sim::hexWord(word);
    }
    broken(PropertyName::HookProtocol, call.at,
           functionName(call.value) + " called with (" + shown + ")");
}

} // namespace tolvane::restatement
