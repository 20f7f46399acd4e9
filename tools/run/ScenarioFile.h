#pragma once
// The scenario a run follows, read from its file: a regular file of at most
// files::scenarioFileMaxBytes, or an error that says why it could not be read; and its findings
// as a terminal shows them.

#include "Scenario.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::run {

// The scenario in `file`, with its errors and warnings; a file that cannot be read is one error
// of the file as such ("cannot be read: there is no such file").
sim::ScenarioReading readScenarioFile(const std::filesystem::path& file);

// The findings as sim::findingLines writes them for `source`, with the source's name and what
// they quote of the file (its keys above all) shown as a terminal may show them: a newline, an
// escape sequence or a byte that is not UTF-8 shown, not obeyed.
std::string shownFindingLines(std::string_view source,
                              const std::vector<sim::ScenarioFinding>& findings);

} // namespace tolvane::run
