#include "ScenarioFile.h"

#include "InputFile.h"

namespace tolvane::run {

sim::ScenarioReading readScenarioFile(const std::filesystem::path& file) {
    const files::InputFile read = files::readInputFile(file, files::scenarioFileMaxBytes);
    if (read.refusal) {
        return {sim::Scenario{},
                {{"", "cannot be read: " +
                          files::refusalReason(*read.refusal, files::scenarioFileMaxBytes)}},
                {}};
    }
    return sim::readScenario(read.bytes);
}

} // namespace tolvane::run
