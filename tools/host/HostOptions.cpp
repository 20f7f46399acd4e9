/*
 * Turns the command line into a HostOptions, or into a message about the first thing found wrong,
 * and works out when a cycle ends. parseOptions goes through the arguments once, left to right; an
 * option with a value consumes the next argument as well, and numbers pass through wholeNumber
 * with that option's range. A repeated option overwrites its earlier value, while a second plugin
 * is an error.
 */
#include "HostOptions.h"

#include <algorithm>
#include <charconv>

namespace tolvane::host {
namespace {

constexpr int largestCycleCount = 1'000'000;

// Accepts the text only when from_chars consumes all of it, so "12ms", "+5", " 5" and an empty
// text give nothing. So does a number that overflows 64 bits or lies outside lowest to highest,
// both ends included.
std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t lowest,
                                        std::int64_t highest) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < lowest ||
        value > highest) {
        return std::nullopt;
    }
    return value;
}

ParsedOptions failure(std::string message) {
    return {std::nullopt, std::move(message)};
}

} // namespace

ParsedOptions parseOptions(std::span<const std::string_view> arguments) {
    HostOptions options;
    bool pluginGiven = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        // Returns at once, so help needs no plugin and later arguments are not looked at; a
        // mistake before it is still reported instead.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return {options, {}};
        }
        if (argument == "--clean") {
            options.clean = true;
            continue;
        }
        if (!argument.starts_with("--")) {
            if (pluginGiven) {
                return failure("more than one plugin given: " + std::string(argument));
            }
            options.plugin = std::filesystem::path(argument);
            pluginGiven = true;
            continue;
        }
        // The options without a value are dealt with above, so whatever reaches this point needs a
        // following argument.
        if (index + 1 == arguments.size()) {
            return failure(std::string(argument) + " needs a value");
        }
        // Moves the loop's own index, so the value is not parsed again as an argument. It is taken
        // as it stands: "--out --clean" names a folder "--clean" and cleans nothing.
        const std::string_view value = arguments[++index];
        const auto number = [&](std::int64_t lowest, std::int64_t highest) {
            return wholeNumber(value, lowest, highest);
        };
        if (argument == "--scenario") {
            options.scenario = std::filesystem::path(value);
        } else if (argument == "--workdir") {
            options.workDir = std::filesystem::path(value);
        } else if (argument == "--out") {
            options.outDir = std::filesystem::path(value);
        } else if (argument == "--cycles") {
            const auto cycles = number(1, largestCycleCount);
            if (!cycles) {
                return failure("--cycles needs a whole number from 1 to 1000000");
            }
            // The range check above keeps the number within an int.
            options.cycles = static_cast<int>(*cycles);
        } else if (argument == "--duration" || argument == "--unload-at") {
            // The upper limit is 2^40 = 1,099,511,627,776 ms, nearly 35 years of game time.
            const auto milliseconds = number(0, std::int64_t{1} << 40);
            if (!milliseconds) {
                return failure(std::string(argument) + " needs milliseconds, 0 or more");
            }
            (argument == "--duration" ? options.durationMs : options.unloadAtMs) = milliseconds;
        } else {
            return failure("unknown option " + std::string(argument));
        }
    }
    // Checked only after the loop, since the plugin may stand before, between or after the
    // options.
    if (!pluginGiven) {
        return failure("no plugin given");
    }
    return {options, {}};
}

// The defaults and option names here are plain text, so a change in HostOptions or parseOptions
// needs the same change here.
std::string usageText() {
    return "Usage: tolvane-host [options] PLUGIN\n"
           "Plays the game's part for a script plugin: loads the plugin beside the stand-in\n"
           "ScriptHookRDR2.dll, runs a scenario of the simulated game with its script, then\n"
           "unloads it, and writes what the plugin did.\n"
           "\n"
           "  --scenario FILE   scenario JSON (default: the built-in ten-minute walk)\n"
           "  --workdir DIR     the plugin's current directory, where it reads Tolvane.ini\n"
           "                    and writes Tolvane.log (default: .); the scenario's settings\n"
           "                    are written there as Tolvane.ini\n"
           "  --out DIR         where trace.csv, timeline.csv, shown.csv (texts shown on\n"
           "                    screen), lifecycle.csv and errors.csv go (default: .)\n"
           "  --clean           remove Tolvane.ini and Tolvane.log from the working directory\n"
           "                    and earlier outputs from the output directory first\n"
           "  --cycles N        load, run and unload the plugin N times (default 1); trace and\n"
           "                    timeline are those of the last cycle\n"
           "  --duration MS     run this many milliseconds of game time per cycle\n"
           "  --unload-at MS    unload the plugin at this game time, while its script waits\n"
           "  --help            show this text\n"
           "\n"
           "Game time runs as fast as the machine allows; the plugin's own wall clock does not.\n"
           "\n"
           "Exit status: 0 every cycle clean; 1 bad command line; 2 scenario or output files\n"
           "unusable; 3 the plugin could not be loaded; 4 the plugin misused the hook or left a\n"
           "registration behind (see lifecycle.csv and errors.csv).\n";
}

// A given duration replaces the scenario's length, even with a longer one; the unload time can
// only shorten the result. With a scenario of 600000, a duration of 900000 gives 900000, and an
// unload time of 120000 added to that gives 120000.
std::int64_t runEnd(const HostOptions& options, std::int64_t scenarioDuration) {
    std::int64_t end = options.durationMs.value_or(scenarioDuration);
    if (options.unloadAtMs) {
        end = std::min(end, *options.unloadAtMs);
    }
    return end;
}

} // namespace tolvane::host
