// Fuzz target: any text as a scenario file. Either the reader reports errors, or the scenario it
// read prints as JSON that reads back to the same scenario and prints the same again, and ten
// virtual seconds of it run the real plugin without a crash or a misuse of the hook.
#include "FuzzDirectory.h"
#include "Scenario.h"
#include "SimRun.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace {

// Virtual time a usable scenario runs for at most.
constexpr tolvane::sim::Millis runFor = 10'000;

// Where the runs' files go; made once, before the first input.
std::filesystem::path workDirectory;

void makeWorkDirectory() {
    workDirectory = tolvane::fuzz::makeFuzzDirectory("tolvane-scenario-fuzz");
}

[[noreturn]] void fail(const std::string& what, std::string_view text) {
    std::fprintf(stderr, "scenario_file_fuzzer: %s\n--- scenario (%zu bytes) ---\n", what.c_str(),
                 text.size());
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fprintf(stderr, "\n--- end ---\n");
    std::abort();
}

// The scenario prints as JSON that reads back to itself, and prints the same again.
void checkPrinted(const tolvane::sim::Scenario& scenario, std::string_view text) {
    const std::string printed = tolvane::sim::scenarioJson(scenario);
    const tolvane::sim::ScenarioReading again = tolvane::sim::readScenario(printed);
    if (!again.errors.empty()) {
        fail("the printed scenario has errors:\n" +
                 tolvane::sim::findingLines("printed", again.errors) + printed,
             text);
    }
    if (!(again.scenario == scenario)) {
        fail("the printed scenario reads back to another:\n" + printed, text);
    }
    if (tolvane::sim::scenarioJson(again.scenario) != printed) {
        fail("the printed scenario prints otherwise:\n" + printed, text);
    }
}

// Ten virtual seconds of the scenario (less when it is shorter) run without a crash, and show
// no misuse of the hook unless the scenario injects faults: a fault in a game function that the
// plugin calls outside its guard (at start-up, or in the guard's own handler) escapes its
// script by design, which the host records. The sanitizers still watch those runs.
void checkRun(tolvane::sim::Scenario scenario, std::string_view text) {
    scenario.duration = std::min(scenario.duration, runFor);
    const tolvane::run::RunRecord record = tolvane::run::runPlugin(
        scenario, tolvane::run::RunPlan{}, *tolvane::run::linkedPlugin(), workDirectory);
    if (!scenario.faults.empty()) {
        return;
    }
    for (const tolvane::sim::HostError& error : record.cycles.back().hostErrors) {
        fail("host error at " + std::to_string(error.at) + " ms: " + error.message, text);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    makeWorkDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text{reinterpret_cast<const char*>(data), size};
    const tolvane::sim::ScenarioReading reading = tolvane::sim::readScenario(text);
    if (!reading.errors.empty()) {
        return 0; // reported: what the reader promises for text it cannot use
    }
    checkPrinted(reading.scenario, text);
    checkRun(reading.scenario, text);
    return 0;
}
