/*
 * Flattens the lifecycle cycles of a run into two CSV texts held in memory. One has a row for each
 * cycle with its verdict, the other a row for each host error, and both carry the cycle's number
 * so that their rows can be matched.
 */
#include "LifecycleCsv.h"

#include "CsvText.h"
#include "TextFormat.h"

namespace tolvane::outputs {
namespace {

// "ok", or the cycle's problems one after the other.
std::string cycleStatus(const run::RunRecord::Cycle& cycle) {
    // A cycle can have several problems at once. They are joined with "; " rather than a comma and
    // share the one verdict column, and an empty list is what makes the verdict "ok".
    std::vector<std::string> problems;
    for (const run::LifecycleProblem& problem : run::lifecycleProblems(cycle)) {
        problems.push_back(problem.text);
    }
    return problems.empty() ? "ok" : text::joined(problems, "; ");
}

} // namespace

std::string lifecycleCsv(const std::vector<run::RunRecord::Cycle>& cycles) {
    std::string csv = "cycle,load_calls,state_before_unload,last_wait_ms,unload_calls,"
                      "state_after_unload,handler_left,host_errors,verdict\n";
    for (const run::RunRecord::Cycle& report : cycles) {
        const std::string status = cycleStatus(report);
        // The columns must stay in the order of the header above, since nothing else ties a value
        // to its name.
        csv += std::to_string(report.number) + ',' + run::callNames(report.loadCalls) + ',' +
               run::stateName(report.stateBeforeUnload) + ',' + std::to_string(report.lastWait) +
               ',' + run::callNames(report.unloadCalls) + ',' +
               run::stateName(report.stateAfterUnload) + ',' + (report.handlerLeft ? "1" : "0") +
               ',' + std::to_string(report.hostErrors.size()) + ',' + text::csvField(status) + '\n';
    }
    return csv;
}

std::string errorsCsv(const std::vector<run::RunRecord::Cycle>& cycles) {
    std::string csv = "cycle,time_s,message\n";
    for (const run::RunRecord::Cycle& report : cycles) {
        // A cycle without host errors adds no row, so a run without any gives the header alone.
        for (const sim::HostError& error : report.hostErrors) {
            csv += std::to_string(report.number) + ',' + text::seconds(error.at) + ',' +
                   text::csvField(error.message) + '\n';
        }
    }
    return csv;
}

} // namespace tolvane::outputs
