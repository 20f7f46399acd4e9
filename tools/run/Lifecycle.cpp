/*
 * Judges a finished cycle from its record alone and puts hook calls and script states into words.
 * lifecycleProblems makes each check whatever the others found, so one cycle can yield several
 * problems, in the order load, unload, script, handler, misuses. The handler returned on load is
 * carried into the check of the unload calls.
 */
#include "Lifecycle.h"

namespace tolvane::run {
namespace {

using sim::CallRecord;
using sim::HookCallKind;

// Whether `calls` are exactly a call of `first` with `firstValue`, then one of `second` with a
// non-zero value that is `secondValue` unless that is 0.
bool exactPair(const std::vector<CallRecord>& calls, HookCallKind first, std::uint64_t firstValue,
               HookCallKind second, std::uint64_t secondValue) {
    // The size is tested first, so the indexing never leaves the vector. With secondValue 0 a
    // second value of 12 passes and 0 fails; with secondValue 12 only 12 passes.
    return calls.size() == 2 && calls[0].kind == first && calls[0].value == firstValue &&
           calls[1].kind == second && calls[1].value != 0 &&
           (secondValue == 0 || calls[1].value == secondValue);
}

} // namespace

std::vector<LifecycleProblem> lifecycleProblems(const RunRecord::Cycle& cycle) {
    std::vector<LifecycleProblem> problems;
    const auto named = [](const std::vector<CallRecord>& calls) {
        const std::string names = callNames(calls);
        return names.empty() ? std::string("nothing") : names;
    };
    if (!exactPair(cycle.loadCalls, HookCallKind::ScriptRegister, cycle.module,
                   HookCallKind::KeyboardHandlerRegister, 0)) {
        problems.push_back({LifecycleProblemKind::LoadCalls, "on load: " + named(cycle.loadCalls)});
    }
    // After a load that did not make two calls the handler is unknown, and 0 lets the unload check
    // accept any non-zero handler rather than report the same mistake twice.
    const std::uint64_t handler = cycle.loadCalls.size() == 2 ? cycle.loadCalls[1].value : 0;
    if (!exactPair(cycle.unloadCalls, HookCallKind::ScriptUnregister, cycle.module,
                   HookCallKind::KeyboardHandlerUnregister, handler)) {
        problems.push_back(
            {LifecycleProblemKind::UnloadCalls, "on unload: " + named(cycle.unloadCalls)});
    }
    // Only Unregistered passes: a script that is merely Finished or Abandoned is reported as well.
    if (cycle.stateAfterUnload != sim::ScriptState::Unregistered) {
        problems.push_back(
            {LifecycleProblemKind::ScriptLeft, "script still registered after unload"});
    }
    if (cycle.handlerLeft) {
        problems.push_back(
            {LifecycleProblemKind::HandlerLeft, "keyboard handler still registered after unload"});
    }
    if (!cycle.hostErrors.empty()) {
        problems.push_back({LifecycleProblemKind::HookMisuses,
                            std::to_string(cycle.hostErrors.size()) + " hook misuses"});
    }
    return problems;
}

std::string callNames(const std::vector<CallRecord>& calls) {
    std::string text;
    for (const CallRecord& call : calls) {
        text += (text.empty() ? "" : " ") + sim::hookFunctionName(call.kind);
    }
    return text;
}

std::string stateName(sim::ScriptState state) {
    switch (state) {
    case sim::ScriptState::None:
        return "none";
    case sim::ScriptState::Running:
        return "running";
    case sim::ScriptState::Waiting:
        return "waiting";
    case sim::ScriptState::Finished:
        return "finished";
    case sim::ScriptState::Unregistered:
        return "unregistered";
    case sim::ScriptState::Abandoned:
        return "abandoned";
    }
    // Reached only by a value no case names. The switch has no default, so compilers that warn
    // about unhandled enumerators can point here when a state is added.
    return "unknown";
}

} // namespace tolvane::run
