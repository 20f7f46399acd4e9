#pragma once
// The command line of tolvane-host.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tolvane::host {

struct HostOptions {
    std::filesystem::path plugin;                  // the plugin library to load
    std::optional<std::filesystem::path> scenario; // none: the built-in walk
    std::filesystem::path workDir = ".";           // the plugin's current directory
    std::filesystem::path outDir = ".";            // where trace and timeline go
    int cycles = 1;                                // load, run and unload this many times
    std::optional<std::int64_t> durationMs;        // run length instead of the scenario's
    std::optional<std::int64_t> unloadAtMs;        // unload at this virtual time at the latest
    bool clean = false; // remove Tolvane.ini, Tolvane.log and earlier outputs first
    bool help = false;
};

// The options, or an error message naming the offending argument.
struct ParsedOptions {
    std::optional<HostOptions> options;
    std::string error;
};

// Parses the arguments after the program name. The plugin is the one positional argument,
// required unless --help is given.
ParsedOptions parseOptions(std::span<const std::string_view> arguments);

// The text --help prints.
std::string usageText();

// Virtual time at which a cycle unloads the plugin: the earliest of the scenario's end, the
// duration and the unload time that are given.
std::int64_t runEnd(const HostOptions& options, std::int64_t scenarioDuration);

} // namespace tolvane::host
