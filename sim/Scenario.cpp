#include "Scenario.h"

#include "DefaultWalk.h"

#include <stdexcept>

namespace tolvane::sim {

Scenario defaultScenario() {
    const ScenarioReading reading = readScenario(defaultWalkJson);
    if (!reading.errors.empty()) { // the build took in a file that its own test rejects
        throw std::logic_error(findingLines("the default walk", reading.errors));
    }
    return reading.scenario;
}

} // namespace tolvane::sim
