/*
 * Reads a scenario file into a scenario with findings, a refused read becoming a finding too, and
 * renders findings for a terminal.
 */
#include "ScenarioFile.h"

#include "InputFile.h"
#include "TerminalText.h"

namespace tolvane::run {

sim::ScenarioReading readScenarioFile(const std::filesystem::path& file) {
    const files::InputFile read = files::readInputFile(file, files::scenarioFileMaxBytes);
    if (read.refusal) {
        // The scenario here is merely a default one, so callers must check the errors before using
        // it.
        return {sim::Scenario{},
                {{"", "cannot be read: " +
                          files::refusalReason(*read.refusal, files::scenarioFileMaxBytes)}},
                {}};
    }
    return sim::readScenario(read.bytes);
}

std::string shownFindingLines(std::string_view source,
                              const std::vector<sim::ScenarioFinding>& findings) {
    std::vector<sim::ScenarioFinding> shown = findings;
    // Cleaned field by field before the lines are laid out: cleaning the finished text would also
    // turn findingLines' own line breaks into visible characters.
    for (sim::ScenarioFinding& finding : shown) {
        finding.field = text::terminalText(finding.field);
        finding.problem = text::terminalText(finding.problem);
    }
    return sim::findingLines(text::terminalText(source), shown);
}

} // namespace tolvane::run
