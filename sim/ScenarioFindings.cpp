// What a usable scenario asks for in vain: the simulated game runs frames only before the
// scenario's end, so nothing at or after it ever happens.
#include "Scenario.h"

#include "ScenarioSchema.h"

namespace tolvane::sim {

std::vector<ScenarioFinding> scenarioWarnings(const Scenario& scenario) {
    return scenarioWarnings(scenario, {});
}

std::vector<ScenarioFinding> scenarioWarnings(const Scenario& scenario,
                                              const ElementIndices& kept) {
    Warnings warnings(scenario.duration, kept);
    for (const Field<Scenario>& field : scenarioFields()) {
        if (field.warn) {
            field.warn(scenario, warnings);
        }
    }
    return warnings.findings();
}

std::string findingLines(std::string_view source, const std::vector<ScenarioFinding>& findings) {
    std::string lines;
    for (const ScenarioFinding& finding : findings) {
        lines += std::string(source) + ": ";
        lines += finding.field.empty() ? finding.problem
                                       : "field '" + finding.field + "': " + finding.problem;
        lines += "\n";
    }
    return lines;
}

} // namespace tolvane::sim
