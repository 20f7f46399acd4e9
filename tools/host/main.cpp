// tolvane-host: plays the game's part for a script plugin on Windows. The stand-in
// ScriptHookRDR2.dll beside this program is the hook the plugin imports; this program loads the
// plugin, drives the stand-in frame by frame and unloads the plugin again.
#include "HostOptions.h"
#include "PluginCycle.h"
#include "Reports.h"
#include "SimControl.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using namespace tolvane::host;
namespace fs = std::filesystem;

// usageText describes these numbers to the user, so both must change together.
enum ExitCode : int {
    exitClean = 0,
    exitUsage = 1,
    exitFiles = 2,
    exitPluginNotLoaded = 3,
    exitHookMisused = 4,
};

// Paths given relative to where the host was started, before it moves into the working folder.
void makeAbsolute(HostOptions& options) {
    options.plugin = fs::absolute(options.plugin);
    options.workDir = fs::absolute(options.workDir);
    options.outDir = fs::absolute(options.outDir);
    if (options.scenario) {
        options.scenario = fs::absolute(*options.scenario);
    }
}

// Prepares the plugin's working folder and the output folder; false with a message on failure.
bool prepareFolders(const HostOptions& options) {
    // Neither call's error is examined, as the second overwrites the first; the is_directory
    // checks below decide whether both folders are usable.
    std::error_code error;
    fs::create_directories(options.workDir, error);
    fs::create_directories(options.outDir, error);
    if (!fs::is_directory(options.workDir) || !fs::is_directory(options.outDir)) {
        std::cerr << "tolvane-host: cannot create " << options.workDir.string() << " or "
                  << options.outDir.string() << '\n';
        return false;
    }
    // Must come before the settings are written below, or it would delete the new Tolvane.ini.
    // Removing a file that does not exist is no error.
    if (options.clean) {
        fs::remove(options.workDir / "Tolvane.ini", error);
        fs::remove(options.workDir / "Tolvane.log", error);
        for (const char* output :
             {"trace.csv", "timeline.csv", "shown.csv", "lifecycle.csv", "errors.csv"}) {
            fs::remove(options.outDir / output, error);
        }
    }
    const std::string settings = (options.workDir / "Tolvane.ini").string();
    if (simWriteSettingsFile(settings.c_str()) < 0) {
        std::cerr << "tolvane-host: " << simLastError() << '\n';
        return false;
    }
    return true;
}

// Runs everything after the command line is parsed and returns the exit status. The order matters:
// the scenario is loaded before the folders are touched, so an unusable one leaves earlier outputs
// in place, and the current directory changes only once the working folder exists.
int run(const HostOptions& options) {
    const std::string scenario = options.scenario ? options.scenario->string() : std::string();
    if (simLoadScenario(scenario.c_str()) != 0) {
        std::cerr << "tolvane-host: " << simLastError() << '\n';
        return exitFiles;
    }
    if (!prepareFolders(options)) {
        return exitFiles;
    }
    // The plugin reads and writes its files in the current directory, as in the game.
    fs::current_path(options.workDir);

    // Both files are opened before the first cycle, so an output folder that cannot be written to
    // ends the run before the plugin is loaded. Binary mode keeps each line end a single '\n' on
    // Windows.
    std::ofstream lifecycle(options.outDir / "lifecycle.csv", std::ios::binary);
    std::ofstream errors(options.outDir / "errors.csv", std::ios::binary);
    if (!lifecycle || !errors) {
        std::cerr << "tolvane-host: cannot write to " << options.outDir.string() << '\n';
        return exitFiles;
    }
    writeLifecycleHeader(lifecycle);
    writeErrorsHeader(errors);

    // Worked out once, so each cycle has the same end time.
    const std::int64_t end = runEnd(options, simScenarioDuration());
    int troubled = 0;
    for (int cycle = 1; cycle <= options.cycles; ++cycle) {
        const CycleReport report = runCycle(cycle, options.plugin, end);
        // A failed load ends the whole run, whatever cycles remain: this cycle gets no row, and
        // the trace, timeline and shown texts are not written.
        if (!report.loadError.empty()) {
            std::cerr << "tolvane-host: cannot load " << options.plugin.string() << ": "
                      << report.loadError << '\n';
            return exitPluginNotLoaded;
        }
        writeLifecycleRow(lifecycle, report);
        writeErrorRows(errors, report);
        for (const std::string& problem : report.problems) {
            std::cerr << "tolvane-host: cycle " << cycle << ": " << problem << '\n';
        }
        // Counts cycles, not problems: a cycle with three problems adds 1.
        troubled += report.problems.empty() ? 0 : 1;
    }

    const std::string trace = (options.outDir / "trace.csv").string();
    const std::string timeline = (options.outDir / "timeline.csv").string();
    const std::string shown = (options.outDir / "shown.csv").string();
    if (simWriteTrace(trace.c_str()) != 0 || simWriteTimeline(timeline.c_str()) != 0 ||
        simWriteShownTexts(shown.c_str()) != 0) {
        std::cerr << "tolvane-host: " << simLastError() << '\n';
        return exitFiles;
    }
    // With 5 cycles of which 2 had problems this prints "5 cycle(s)" and "3 clean", and the status
    // is 4.
    std::cout << options.cycles << " cycle(s) of " << end << " ms game time, "
              << options.cycles - troubled << " clean; outputs in " << options.outDir.string()
              << '\n';
    return troubled == 0 ? exitClean : exitHookMisused;
}

} // namespace

int main(int argc, char** argv) {
    // Leaves out the program name. The views point into argv, which lasts as long as the program.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    ParsedOptions parsed = parseOptions(arguments);
    if (!parsed.options) {
        std::cerr << "tolvane-host: " << parsed.error << " (see --help)\n";
        return exitUsage;
    }
    // Comes before the paths are made absolute, as with --help the plugin may be empty.
    if (parsed.options->help) {
        std::cout << usageText();
        return exitClean;
    }
    // Must happen before run changes the current directory, or relative paths would be looked up
    // from the working folder.
    makeAbsolute(*parsed.options);
    try {
        return run(*parsed.options);
    } catch (const std::exception& failure) {
        std::cerr << "tolvane-host: " << failure.what() << '\n';
        return exitFiles;
    }
}
