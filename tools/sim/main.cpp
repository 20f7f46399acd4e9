// tolvane-sim: runs the real plugin in the simulated game and shows what it did to the wind.
// See --help.
#include "ExploreCommand.h"
#include "GameEvents.h"
#include "InputFile.h"
#include "Lifecycle.h"
#include "LogFile.h"
#include "PluginActivity.h"
#include "PluginLoader.h"
#include "RunFiles.h"
#include "RunProgress.h"
#include "Scenario.h"
#include "ScenarioFile.h"
#include "SimOptions.h"
#include "SimRun.h"
#include "TerminalText.h"
#include "TextFormat.h"
#include "Timeline.h"
#include "TraceCsv.h"
#include "VersionText.h"
#include "WriteFailure.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

using namespace tolvane::outputs;
using namespace tolvane::sim_tool;

// The output is the same bytes on every system: no CR is added before each LF on Windows.
void useBinaryOutput() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

// The problems a run showed, one line each; none for a clean run.
std::vector<std::string> runProblems(const tolvane::run::RunRecord& record) {
    std::vector<std::string> problems;
    for (const tolvane::run::RunRecord::Cycle& cycle : record.cycles) {
        const std::string prefix = record.cycles.size() == 1
                                       ? std::string()
                                       : "cycle " + std::to_string(cycle.number) + ": ";
        for (const tolvane::sim::HostError& error : cycle.hostErrors) {
            problems.push_back(prefix + "host error at " + tolvane::text::seconds(error.at) +
                               " s: " + error.message);
        }
        // The misuses are listed one by one above, so their count is not.
        for (const tolvane::run::LifecycleProblem& problem :
             tolvane::run::lifecycleProblems(cycle)) {
            if (problem.kind != tolvane::run::LifecycleProblemKind::HookMisuses) {
                problems.push_back(prefix + "lifecycle " + problem.text);
            }
        }
    }
    using tolvane::sim::ScriptState;
    if (record.stateAtEnd == ScriptState::Finished && record.settings.enabled) {
        // An exception that escaped it is told by the host's error above.
        const bool returned =
            !record.scriptEnd || record.scriptEnd->cause == tolvane::run::ScriptEndCause::Returned;
        problems.push_back(
            std::string("the plugin's script ") + (returned ? "returned" : "ended") +
            (record.scriptEnd ? " at " + tolvane::text::seconds(record.scriptEnd->at) + " s" : "") +
            " although Enabled is on");
    } else if (record.stateAtEnd != ScriptState::Waiting &&
               record.stateAtEnd != ScriptState::Finished) {
        problems.emplace_back("the plugin's script was not waiting at the end of the run");
    }
    return problems;
}

// The file of the run's folder as the terminal may show it.
std::string shownFile(const std::filesystem::path& directory, std::string_view name) {
    return tolvane::text::terminalText((directory / name).generic_string());
}

void writeSummary(std::ostream& out, const PluginActivity& activity,
                  const tolvane::run::RunRecord& record, const std::filesystem::path& directory,
                  bool traceWritten) {
    if (record.stateAtEnd == tolvane::sim::ScriptState::Finished && !record.settings.enabled) {
        out << "The plugin's script ended at start-up: its settings have Enabled off.\n";
    }
    out << "\nHints: " << activity.hints.size() << ", ramps: " << activity.ramps.size()
        << ", activations: " << activity.active.size() << ".\n"
        << "Chart:    " << shownFile(directory, "wind.svg") << "\n"
        << "Timeline: " << shownFile(directory, "timeline.csv") << "\n"
        << (traceWritten ? "Trace:    " + shownFile(directory, "trace.csv") + "\n" : "")
        << "Log:      " << shownFile(directory, tolvane::logFileName) << "\n";
}

// A path from the command line as the terminal may show it: a newline or an escape sequence in
// it is shown, not obeyed.
std::string shownPath(const std::filesystem::path& path) {
    return tolvane::text::terminalText(path.string());
}

// "no warnings", "1 warning", "2 warnings"
std::string warningCount(std::size_t count) {
    if (count == 0) {
        return "no errors, no warnings";
    }
    return std::to_string(count) + (count == 1 ? " warning" : " warnings");
}

// What the run needs besides the scenario, or the settings file that cannot be read; it is read
// before the run moves into its folder, so a relative path means what it meant on the command
// line.
std::variant<tolvane::run::RunPlan, std::string> planOf(const RunOptions& options) {
    tolvane::run::RunPlan plan;
    plan.cycles = options.cycles;
    if (options.unloadAt) {
        plan.unloadAt = std::llround(*options.unloadAt * 1000.0);
    }
    if (options.settings) {
        using namespace tolvane::files;
        InputFile read = readInputFile(*options.settings, settingsFileMaxBytes);
        if (read.refusal) {
            return "cannot read the settings file " + shownPath(*options.settings) + ": " +
                   refusalReason(*read.refusal, settingsFileMaxBytes);
        }
        plan.settings = std::move(read.bytes);
    }
    return plan;
}

// Writes each of the lines, prefixed.
void writePrefixed(std::ostream& out, std::string_view prefix, std::string_view lines) {
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        out << prefix << lines.substr(0, end) << "\n";
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    }
}

bool standardErrorIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

// Shows how far a long run has come on standard error, as RunProgress.h decides: rewritten in
// place on a terminal, a line at a time elsewhere.
class ProgressOnError {
  public:
    explicit ProgressOnError(tolvane::sim::Millis end)
        : end_(end), terminal_(standardErrorIsTerminal()) {}

    void at(tolvane::sim::Millis now) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started_;
        if (!progressDue(elapsed.count(), shownAt_, terminal_)) {
            return;
        }
        shownAt_ = elapsed.count();
        const std::string text = "tolvane-sim: " + progressText(now, end_);
        if (terminal_) {
            std::cerr << '\r' << text << std::string(width_ - std::min(width_, text.size()), ' ')
                      << std::flush;
            width_ = text.size();
        } else {
            std::cerr << text << '\n' << std::flush;
        }
    }

    // Erases the line on a terminal, so what follows starts on a clean one.
    void clear() {
        if (terminal_ && width_ > 0) {
            std::cerr << '\r' << std::string(width_, ' ') << '\r' << std::flush;
        }
    }

  private:
    tolvane::sim::Millis end_;
    bool terminal_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::optional<double> shownAt_;
    std::size_t width_ = 0;
};

// Tells that the file could not be written and why.
int cannotWrite(const std::filesystem::path& file, const std::error_code& error) {
    std::cerr << "tolvane-sim: cannot write " << shownPath(file.lexically_normal()) << ": "
              << tolvane::files::writeFailureReason(error) << "\n";
    return exitBadUsage;
}

// Runs the plugin as planned, writes the run's files and the summary, and reports its problems;
// the exit code is `cleanExit` for a run without problems. A trace that cannot be written (a
// full disk) ends the run at once, and what was written of it is removed.
int runAndReport(const RunOptions& options, const tolvane::sim::Scenario& scenario,
                 tolvane::run::RunPlan plan, tolvane::sim::PluginLoader& plugin, int cleanExit) {
    try {
        TraceCsvWriter trace(options.out / "trace.csv");
        if (options.trace) {
            plan.readers.push_back(&trace);
        }
        ActivityReader passes;
        plan.readers.push_back(&passes);
        ProgressOnError progress(
            std::min(scenario.duration, plan.unloadAt.value_or(scenario.duration)));
        plan.goOn = [&progress, &trace](tolvane::sim::Millis now) {
            progress.at(now);
            return !trace.failure();
        };
        const tolvane::run::RunRecord record =
            tolvane::run::runPlugin(scenario, plan, plugin, options.out);
        progress.clear();
        if (options.trace) {
            try {
                trace.finish();
            } catch (const std::filesystem::filesystem_error& error) {
                tolvane::files::removePartialFile(trace.file());
                return cannotWrite(trace.file(), error.code());
            }
        }
        const PluginActivity activity = passes.finish(record.endedAt);
        const std::vector<GameEvent> game = gameEvents(*record.world, activity, record.end);
        const std::vector<TimelineRow> rows =
            buildTimeline(activity, *record.world, game, record.end);
        if (!options.quiet) {
            writeTimelineText(std::cout, rows);
        }
        writeRunFiles(options.out, rows, activity, game, record);
        writeSummary(std::cout, activity, record, options.out, options.trace);
        const std::vector<std::string> problems = runProblems(record);
        for (const std::string& problem : problems) {
            std::cerr << "tolvane-sim: " << problem << "\n";
        }
        return problems.empty() ? cleanExit : exitProblem;
    } catch (const tolvane::run::PluginLoadError& error) {
        std::cerr << "tolvane-sim: " << error.what() << "\n";
        return exitBadUsage;
    } catch (const std::filesystem::filesystem_error& error) {
        return cannotWrite(error.path1(), error.code());
    }
}

// The scenario asked for, or the built-in default walk.
tolvane::sim::ScenarioReading readScenario(const RunOptions& options) {
    if (options.scenario) {
        return tolvane::run::readScenarioFile(*options.scenario);
    }
    const tolvane::sim::Scenario walk = tolvane::sim::defaultScenario();
    return {walk, {}, tolvane::sim::scenarioWarnings(walk)};
}

// Runs the scenario and writes its files; `cleanExit` when it showed no problem.
int simulate(const RunOptions& options, const tolvane::sim::Scenario& scenario, int cleanExit) {
    std::variant<tolvane::run::RunPlan, std::string> planned = planOf(options);
    if (const auto* unreadable = std::get_if<std::string>(&planned)) {
        std::cerr << "tolvane-sim: " << *unreadable << "\n";
        return exitBadUsage;
    }
    tolvane::run::RunPlan& plan = std::get<tolvane::run::RunPlan>(planned);
    // The plugin is looked for from where the program was started, not from the run's folder.
    const auto plugin =
        options.plugin ? tolvane::sim::pluginLibrary(std::filesystem::absolute(*options.plugin))
                       : tolvane::run::linkedPlugin();
    return runAndReport(options, scenario, plan, *plugin, cleanExit);
}

int run(const RunOptions& options) {
    const std::string source =
        options.scenario ? options.scenario->string() : std::string("the default walk");
    const tolvane::sim::ScenarioReading reading = readScenario(options);
    // Errors and warnings in one round: a file's author fixes them all at once.
    writePrefixed(std::cerr,
                  "tolvane-sim: ", tolvane::run::shownFindingLines(source, reading.errors));
    const std::vector<tolvane::sim::ScenarioFinding>& warnings = reading.warnings;
    writePrefixed(std::cerr,
                  "tolvane-sim: warning: ", tolvane::run::shownFindingLines(source, warnings));
    if (!reading.errors.empty()) {
        return exitBadUsage;
    }
    const tolvane::sim::Scenario& scenario = reading.scenario;
    const int cleanExit = warnings.empty() ? exitOk : exitScenarioWarnings;
    if (options.printScenario) {
        std::cout << tolvane::sim::scenarioJson(scenario);
        return cleanExit;
    }
    if (options.checkOnly) {
        std::cout << tolvane::text::terminalText(source) << ": " << warningCount(warnings.size())
                  << "\n";
        return cleanExit;
    }
    return simulate(options, scenario, cleanExit);
}

} // namespace

int main(int argc, char** argv) {
    useBinaryOutput();
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!arguments.empty() && arguments[0] == "explore") {
        return tolvane::explore::exploreCommand(
            argc > 0 ? argv[0] : "", std::span(arguments).subspan(1), std::cout, std::cerr);
    }
    const Command command = parseCommand(arguments);
    if (const auto* error = std::get_if<UsageError>(&command)) {
        std::cerr << "tolvane-sim: " << error->message << "\n";
        writeUsage(std::cerr);
        std::cerr << "Run tolvane-sim --help for more.\n";
        return error->exitCode;
    }
    if (std::holds_alternative<HelpOptions>(command)) {
        writeHelp(std::cout);
        return exitOk;
    }
    if (std::holds_alternative<VersionOptions>(command)) {
        std::cout << tolvane::version::versionText("tolvane-sim");
        return exitOk;
    }
    return run(std::get<RunOptions>(command));
}
