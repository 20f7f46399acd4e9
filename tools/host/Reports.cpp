/*
 * Formats a finished CycleReport as CSV on streams the caller owns. Headers and rows are written
 * by separate functions, so the caller writes each header once, before the first row, and the
 * column order in the header text must match the order in the row function. Only the verdict and
 * the error messages are quoted; the other fields are numbers, state names or call lists joined by
 * spaces, none of which holds a comma.
 */
#include "Reports.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace tolvane::host {
namespace {

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : std::string(separator)) + part;
    }
    return text;
}

std::string calls(const std::vector<SimHookCall>& list) {
    std::vector<std::string> parts;
    for (const SimHookCall& call : list) {
        parts.push_back(describeCall(call));
    }
    return joined(parts, " ");
}

// A CSV field: quoted, as messages may hold commas.
std::string csvField(std::string_view text) {
    std::string field = "\"";
    for (const char character : text) {
        // Doubles a quote inside the field, so the text a "b" is written as "a ""b""".
        field += character == '"' ? std::string("\"\"") : std::string(1, character);
    }
    return field + '"';
}

std::string hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

const char* stateName(int state) {
    switch (state) {
    case simStateNone:
        return "none";
    case simStateRunning:
        return "running";
    case simStateWaiting:
        return "waiting";
    case simStateFinished:
        return "finished";
    case simStateUnregistered:
        return "unregistered";
    // A value outside the known states still gives a word, so the row keeps all its columns.
    default:
        return "unknown";
    }
}

void writeLifecycleHeader(std::ostream& out) {
    out << "cycle,module,load_calls,state_before_unload,last_wait_ms,unload_calls,"
           "state_after_unload,handler_left,host_errors,verdict\n";
}

void writeLifecycleRow(std::ostream& out, const CycleReport& report) {
    // Several problems share the one verdict column, separated by "; ".
    const std::string verdict = report.problems.empty() ? "ok" : joined(report.problems, "; ");
    out << report.cycle << ',' << hex(report.module) << ',' << calls(report.loadCalls) << ','
        << stateName(report.stateBeforeUnload) << ',' << report.lastWait << ','
        << calls(report.unloadCalls) << ',' << stateName(report.stateAfterUnload) << ','
        << int{report.handlerLeft} << ',' << report.hostErrors.size() << ',' << csvField(verdict)
        << '\n';
}

void writeErrorsHeader(std::ostream& out) {
    out << "cycle,message\n";
}

// A cycle without misuses adds no row, while one with three adds three rows with the same cycle
// number.
void writeErrorRows(std::ostream& out, const CycleReport& report) {
    for (const std::string& error : report.hostErrors) {
        out << report.cycle << ',' << csvField(error) << '\n';
    }
}

} // namespace tolvane::host
