#include "Scenario.h"

#include "FileBytes.h"

namespace tolvane::sim {

ScenarioReading readScenarioFile(const std::filesystem::path& file) {
    const std::optional<std::string> text = readFileBytes(file.string().c_str());
    if (!text) {
        return {Scenario{}, {{"", "cannot be read"}}};
    }
    return readScenario(*text);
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

namespace {

// The scenario read, or ScenarioError naming the source and every error.
Scenario usable(const ScenarioReading& reading, std::string_view source) {
    if (!reading.errors.empty()) {
        std::string message = findingLines(source, reading.errors);
        message.pop_back(); // the last line feed
        throw ScenarioError(message);
    }
    return reading.scenario;
}

} // namespace

Scenario parseScenario(std::string_view text, std::string_view source) {
    return usable(readScenario(text), source);
}

Scenario loadScenario(const std::filesystem::path& file) {
    return usable(readScenarioFile(file), file.string());
}

Scenario defaultScenario() {
    Scenario scenario;
    scenario.duration = 600'000;
    scenario.windSpeed = 4.0f;
    scenario.windDirection = 90.0f;
    scenario.player = 0x2A17;
    scenario.route = {{0.0, 0.0}, {300.0, 200.0}, {300.0, 500.0}, {650.0, 650.0}};
    scenario.walkingSpeed = 1.8; // reaches the route's end at about 578 s
    scenario.targets = {{5'000, 540'000, {700.0, 700.0}}};
    scenario.missions = {{200'000, 260'000}};
    scenario.radarVisible = {{320'000, 350'000}};
    scenario.revealHudPresses = {120'000};
    scenario.settingsFile = "; Tolvane settings for the default walk\n"
                            "Enabled=1\n"
                            "AutomaticTriggersInterval=40\n";
    return scenario;
}

} // namespace tolvane::sim
