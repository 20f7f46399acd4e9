#pragma once
// The scenario a run follows, read from its file: a regular file of at most
// files::scenarioFileMaxBytes, or an error that says why it could not be read.

#include "Scenario.h"

#include <filesystem>

namespace tolvane::run {

// The scenario in `file`, with its errors and warnings; a file that cannot be read is one error
// of the file as such ("cannot be read: there is no such file").
sim::ScenarioReading readScenarioFile(const std::filesystem::path& file);

} // namespace tolvane::run
