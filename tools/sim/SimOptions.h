#pragma once
// The command line of tolvane-sim.

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <variant>

namespace tolvane::sim_tool {

// Exit codes of a run.
inline constexpr int exitOk = 0;       // the run went through and showed no problem
inline constexpr int exitProblem = 1;  // host errors were recorded, or the script ended early
inline constexpr int exitBadUsage = 2; // bad arguments, a bad scenario file or output folder
inline constexpr int exitScenarioWarnings = 3; // no problem, but the scenario asks for what never
                                               // happens in its run (events after its end)

// Run a scenario: the built-in default when no file is given.
struct RunOptions {
    std::optional<std::filesystem::path> scenario;
    std::filesystem::path out = "tolvane-sim-out";
    bool quiet = false;                            // no timeline on standard output
    std::optional<std::filesystem::path> plugin;   // the plugin's DLL instead of the linked one
    std::optional<std::filesystem::path> settings; // Tolvane.ini instead of the scenario's
    int cycles = 1;                                // load, run and unload this many times
    std::optional<double> unloadAt;                // seconds: unload then if before the end
    bool checkOnly = false;                        // check the scenario, run nothing
    bool printScenario = false; // print the scenario as read, defaults filled in; run nothing
    bool trace = true;          // write trace.csv
};

struct HelpOptions {};

// Print the version and the commit.
struct VersionOptions {};

// What was asked for, or why the command line is unusable.
struct UsageError {
    std::string message;
    int exitCode = 2;
};

using Command = std::variant<RunOptions, HelpOptions, VersionOptions, UsageError>;

// Reads the arguments after the program name.
Command parseCommand(std::span<const std::string> arguments);

// Writes the short usage lines.
void writeUsage(std::ostream& out);

// Writes the full help: options, outputs, the scenario format with an example, exit codes.
void writeHelp(std::ostream& out);

} // namespace tolvane::sim_tool
