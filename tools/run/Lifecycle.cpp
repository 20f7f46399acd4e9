#include "Lifecycle.h"

#include "CsvText.h"

namespace tolvane::simtool {
namespace {

using sim::CallRecord;
using sim::HookCallKind;

// Whether `calls` are exactly a call of `first` with `firstValue`, then one of `second` with a
// non-zero value that is `secondValue` unless that is 0.
bool exactPair(const std::vector<CallRecord>& calls, HookCallKind first, std::uint64_t firstValue,
               HookCallKind second, std::uint64_t secondValue) {
    return calls.size() == 2 && calls[0].kind == first && calls[0].value == firstValue &&
           calls[1].kind == second && calls[1].value != 0 &&
           (secondValue == 0 || calls[1].value == secondValue);
}

} // namespace

std::vector<std::string> lifecycleProblems(const CycleReport& report) {
    std::vector<std::string> problems;
    if (!exactPair(report.loadCalls, HookCallKind::ScriptRegister, report.module,
                   HookCallKind::KeyboardHandlerRegister, 0)) {
        const std::string calls = callNames(report.loadCalls);
        problems.push_back("on load: " + (calls.empty() ? "nothing" : calls));
    }
    const std::uint64_t handler = report.loadCalls.size() == 2 ? report.loadCalls[1].value : 0;
    if (!exactPair(report.unloadCalls, HookCallKind::ScriptUnregister, report.module,
                   HookCallKind::KeyboardHandlerUnregister, handler)) {
        const std::string calls = callNames(report.unloadCalls);
        problems.push_back("on unload: " + (calls.empty() ? "nothing" : calls));
    }
    if (report.stateAfterUnload != sim::ScriptState::Unregistered) {
        problems.emplace_back("script still registered after unload");
    }
    if (report.handlerLeft) {
        problems.emplace_back("keyboard handler still registered after unload");
    }
    if (!report.hostErrors.empty()) {
        problems.push_back(std::to_string(report.hostErrors.size()) + " hook misuses");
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
    return "unknown";
}

} // namespace tolvane::simtool
