// The reading of a scenario's JSON by the table of its fields: every error kept with its
// field's path, what was found there and what was expected; the warnings of what its run never
// reaches beside them.
#include "Scenario.h"

#include "ScenarioSchema.h"

#include <algorithm>

namespace tolvane::sim {
namespace {

// Whether the run's end is known, so that warnings against it mean something.
bool endIsKnown(const std::vector<ScenarioFinding>& errors) {
    return std::ranges::none_of(errors, [](const ScenarioFinding& error) {
        return error.field == "duration" || error.field == "(document)";
    });
}

} // namespace

ScenarioReading readScenario(std::string_view text) {
    const ParsedJson parsed = parseJson(text);
    if (parsed.error) {
        return {Scenario{}, {*parsed.error}, {}};
    }
    FieldReader reader;
    for (const ScenarioFinding& duplicate : parsed.duplicates) {
        reader.error(duplicate.field, duplicate.problem);
    }
    Scenario scenario;
    readFields(reader, parsed.document, "", scenarioFields(), scenario);
    std::vector<ScenarioFinding> warnings;
    if (endIsKnown(reader.errors())) {
        warnings = scenarioWarnings(scenario, reader.keptIndices());
    }
    return {scenario, reader.errors(), warnings};
}

std::string scenarioJson(const Scenario& scenario) {
    return readableJson(writeFields(scenarioFields(), scenario));
}

} // namespace tolvane::sim
