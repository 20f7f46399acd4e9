#include "PluginCycle.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

namespace tolvane::host {
namespace {

// Pads to 16 digits, so 255 gives 0x00000000000000FF; its 18 characters and the terminator fit the
// buffer.
std::string hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(value));
    return text;
}

std::vector<SimHookCall> callsFrom(int first) {
    std::vector<SimHookCall> calls;
    for (int index = first; index < simTraceLength(); ++index) {
        SimHookCall call{};
        if (simTraceCall(index, &call) == 0) {
            calls.push_back(call);
        }
    }
    return calls;
}

// Searches backwards from the entry before end, so the first wait found is the latest one.
std::int64_t lastWaitBefore(int end) {
    for (int index = end - 1; index >= 0; --index) {
        SimHookCall call{};
        if (simTraceCall(index, &call) == 0 && call.kind == simCallScriptWait) {
            return static_cast<std::int64_t>(call.value);
        }
    }
    return -1;
}

// Windows ends its message texts with a line break, which is trimmed to keep the report on one
// line. When no text is found the length is 0 and only the number remains, as in "error 126".
std::string systemMessage(DWORD code) {
    char text[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, text, sizeof text, nullptr);
    std::string message(text, length);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.pop_back();
    }
    return "error " + std::to_string(code) + (message.empty() ? "" : ": " + message);
}

// Whether `calls` are exactly a call of `first` with `firstValue`, then one of `second` with
// `secondValue` (any non-zero value when secondValue is 0).
bool exactPair(const std::vector<SimHookCall>& calls, int first, std::uint64_t firstValue,
               int second, std::uint64_t secondValue) {
    return calls.size() == 2 && calls[0].kind == first && calls[0].value == firstValue &&
           calls[1].kind == second && calls[1].value != 0 &&
           (secondValue == 0 || calls[1].value == secondValue);
}

std::string listed(const std::vector<SimHookCall>& calls) {
    std::string text;
    for (const SimHookCall& call : calls) {
        text += (text.empty() ? "" : " ") + describeCall(call);
    }
    return text.empty() ? "nothing" : text;
}

} // namespace

std::string describeCall(const SimHookCall& call) {
    switch (call.kind) {
    case simCallScriptRegister:
        return "scriptRegister:" + hex(call.value);
    case simCallScriptUnregister:
        return "scriptUnregister:" + hex(call.value);
    case simCallScriptWait:
        return "scriptWait:" + std::to_string(call.value);
    case simCallKeyboardHandlerRegister:
        return "keyboardHandlerRegister:" + hex(call.value);
    case simCallKeyboardHandlerUnregister:
        return "keyboardHandlerUnregister:" + hex(call.value);
    default:
        return "nativeCall:" + hex(call.value);
    }
}

CycleReport runCycle(int cycle, const std::filesystem::path& plugin, std::int64_t end) {
    CycleReport report;
    report.cycle = cycle;
    // A failed start is reported through loadError as well, so the caller needs to check only that
    // field.
    if (simStartRun() != 0) {
        report.loadError = simLastError();
        return report;
    }
    // The library's entry point runs inside this call, so its hook calls are already in the trace
    // when callsFrom(0) reads it.
    const HMODULE module = LoadLibraryW(plugin.wstring().c_str());
    if (module == nullptr) {
        report.loadError = systemMessage(GetLastError());
        return report;
    }
    report.module = reinterpret_cast<std::uintptr_t>(module);
    report.loadCalls = callsFrom(0);

    simBeginPhase("run");
    // The time is checked between frames, so the plugin is unloaded at the first frame boundary at
    // or after end; an end of 0 runs no frame.
    while (simNow() < end) {
        simRunFrame();
    }
    report.stateBeforeUnload = simScriptState();
    // Must be taken before FreeLibrary: entries from this index on count as unload calls, and
    // lastWaitBefore looks only at those before it.
    const int unloadStart = simTraceLength();
    report.lastWait = lastWaitBefore(unloadStart);

    simBeginPhase("unload");
    FreeLibrary(module);
    report.unloadCalls = callsFrom(unloadStart);
    report.stateAfterUnload = simScriptState();
    report.handlerLeft = simHasKeyboardHandler() != 0;
    for (int index = 0; index < simErrorCount(); ++index) {
        report.hostErrors.push_back("at " + std::to_string(simErrorTime(index)) +
                                    " ms: " + simErrorText(index));
    }
    // Comes last, as the check reads the fields filled in above.
    report.problems = lifecycleProblems(report);
    return report;
}

std::vector<std::string> lifecycleProblems(const CycleReport& report) {
    std::vector<std::string> problems;
    if (!exactPair(report.loadCalls, simCallScriptRegister, report.module,
                   simCallKeyboardHandlerRegister, 0)) {
        problems.push_back("on load: " + listed(report.loadCalls));
    }
    // The handler registered on load must be the one removed: after registering 0x10, removing
    // 0x20 is a problem. When loading did not make exactly two calls this is 0, which lets
    // exactPair accept any non-zero handler on unload.
    const std::uint64_t handler = report.loadCalls.size() == 2 ? report.loadCalls[1].value : 0;
    if (!exactPair(report.unloadCalls, simCallScriptUnregister, report.module,
                   simCallKeyboardHandlerUnregister, handler)) {
        problems.push_back("on unload: " + listed(report.unloadCalls));
    }
    if (report.stateAfterUnload != simStateUnregistered) {
        problems.push_back("script still registered after unload");
    }
    if (report.handlerLeft) {
        problems.push_back("keyboard handler still registered after unload");
    }
    if (!report.hostErrors.empty()) {
        problems.push_back(std::to_string(report.hostErrors.size()) + " hook misuses");
    }
    return problems;
}

} // namespace tolvane::host
