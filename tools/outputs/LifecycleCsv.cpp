#include "LifecycleCsv.h"

#include "CsvText.h"
#include "TextFormat.h"

namespace tolvane::simtool {
std::string lifecycleCsv(const std::vector<CycleReport>& cycles) {
    std::string csv = "cycle,load_calls,state_before_unload,last_wait_ms,unload_calls,"
                      "state_after_unload,handler_left,host_errors,verdict\n";
    for (const CycleReport& report : cycles) {
        const std::string verdict =
            report.problems.empty() ? "ok" : text::joined(report.problems, "; ");
        csv += std::to_string(report.cycle) + ',' + callNames(report.loadCalls) + ',' +
               stateName(report.stateBeforeUnload) + ',' + std::to_string(report.lastWait) + ',' +
               callNames(report.unloadCalls) + ',' + stateName(report.stateAfterUnload) + ',' +
               (report.handlerLeft ? "1" : "0") + ',' + std::to_string(report.hostErrors.size()) +
               ',' + sim::csvField(verdict) + '\n';
    }
    return csv;
}

std::string errorsCsv(const std::vector<CycleReport>& cycles) {
    std::string csv = "cycle,time_s,message\n";
    for (const CycleReport& report : cycles) {
        for (const sim::HostError& error : report.hostErrors) {
            csv += std::to_string(report.cycle) + ',' + text::seconds(error.at) + ',' +
                   sim::csvField(error.message) + '\n';
        }
    }
    return csv;
}

} // namespace tolvane::simtool
