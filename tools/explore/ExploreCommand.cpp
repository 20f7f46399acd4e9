/*
 * Turns the arguments into one Options value and takes one of three paths: the replay of a
 * scenario file, a worker's share of runs, or a whole exploration. An exploration hands its plan
 * to runExploration and gets back a tally in which a failing run is only an index, so
 * reportFailure makes that scenario anew from the seed and runs it again here. That path and a
 * replay with --shrink both go through keepFailure, which writes the scenario, then its shrunk
 * form, and prints how to replay it. The runs made here work in the "work" folder under --out,
 * which exploreCommand holds in a RunFolder for as long as they last.
 */
#include "ExploreCommand.h"

#include "ExploreRun.h"
#include "Generator.h"
#include "NumberOptions.h"
#include "ParallelRuns.h"
#include "Progress.h"
#include "Random.h"
#include "RunFolder.h"
#include "ScenarioFile.h"
#include "ShellWord.h"
#include "Shrink.h"
#include "TextFormat.h"
#include "UsableProcessors.h"
#include "WriteFile.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace tolvane::explore {

namespace {

constexpr int exitHeld = 0;
// Also the code when a worker process was lost, or when a failure did not come back on the second
// run.
constexpr int exitFailed = 1;
// Also covers a scenario file with errors and a filesystem error during the runs.
constexpr int exitBadUsage = 2;

// An empty optional means the option was not given, which explore needs to know: the default for
// runs depends on whether seconds was named.
struct Options {
    std::optional<std::uint64_t> seed;
    std::optional<std::uint64_t> runs;
    std::optional<double> seconds;
    std::filesystem::path out = "tolvane-explore-out";
    std::optional<std::filesystem::path> replay;
    bool shrink = false;
    std::optional<unsigned> jobs;
    std::optional<unsigned> workerShare; // set in a worker process: the share of runs it runs
    std::string program = "tolvane-sim"; // as it was started, so printed commands run as shown
};

// Built from properties(), so a property added to that list shows up in the help without a change
// here.
std::string propertyHelp() {
    std::string text = "\nProperties checked after every run:\n";
    for (const Property& property : properties()) {
        text += "  " + std::string(property.name) + ": " + std::string(property.promise) + "\n";
    }
    return text;
}

void report(std::ostream& out, const Violation& violation) {
    out << "explore: property " << violation.property << " failed at "
        << text::seconds(violation.at) << " s virtual time:\n  " << violation.detail << "\n";
}

// Writes the failing scenario and its shrunk form beside it; prints how to replay both.
void keepFailure(std::ostream& out, const Options& options, const sim::Scenario& scenario,
                 const Violation& violation, const std::string& name) {
    const std::filesystem::path work = options.out / "work";
    const std::filesystem::path failing = options.out / (name + ".json");
    // Written before the shrinking starts, so the full scenario is on disk even if one of the many
    // runs below ends the process.
    files::writeFileBytes(failing, sim::scenarioJson(scenario));
    out << "explore: scenario written to " << failing.generic_string() << "\n";
    // A smaller candidate counts as failing only if it breaks the same property. One that breaks
    // another property gives nullopt, or shrinking could drift to a different failure than the one
    // reported. The value returned is the virtual time of the failure.
    const FailureTest samePropertyFails =
        [&work, &violation](const sim::Scenario& candidate) -> std::optional<sim::Millis> {
        // The loop's range is a member of the returned temporary, which keeps the whole result
        // alive until the loop ends.
        for (const Violation& found : exploreScenario(candidate, work).violations) {
            if (found.property == violation.property) {
                return found.at;
            }
        }
        return std::nullopt;
    };
    const ShrinkResult shrunk = shrinkScenario(scenario, samePropertyFails, shrinkRuns);
    const std::filesystem::path small = options.out / (name + ".shrunk.json");
    files::writeFileBytes(small, sim::scenarioJson(shrunk.scenario));
    out << "explore: shrunk in " << shrunk.runs << " runs to " << small.generic_string() << " ("
        << text::seconds(shrunk.scenario.duration) << " s)\n"
        << replayCommands(options.program, small);
}

int replay(std::ostream& out, std::ostream& err, const Options& options) {
    const sim::ScenarioReading reading = run::readScenarioFile(*options.replay);
    // A file with errors is never run: each finding goes to the error stream and the code is 2, so
    // a bad file is not mistaken for a broken property.
    if (!reading.errors.empty()) {
        for (const sim::ScenarioFinding& error : reading.errors) {
            err << "tolvane-sim explore: "
                << run::shownFindingLines(options.replay->string(), {error});
        }
        return exitBadUsage;
    }
    const sim::Scenario& scenario = reading.scenario;
    const PropertyResults results = exploreScenario(scenario, options.out / "work");
    const std::vector<Violation>& violations = results.violations;
    if (violations.empty()) {
        out << "explore: every property held in " << options.replay->generic_string() << " ("
            << text::seconds(results.endedAt) << " s)\n";
        return exitHeld;
    }
    for (const Violation& violation : violations) {
        report(out, violation);
    }
    // Every violation is printed above, but only the first is shrunk. The added ".replayed" keeps
    // the input from being overwritten when it lies in --out: failure-7.json gives
    // failure-7.replayed.json and failure-7.replayed.shrunk.json.
    if (options.shrink) {
        keepFailure(out, options, scenario, violations.front(),
                    options.replay->stem().string() + ".replayed");
    }
    return exitFailed;
}

// The line about how far the exploration has come.
std::string progressOf(const Tally& tally, const ExplorationPlan& plan,
                       std::chrono::steady_clock::time_point started) {
    const ProgressFigures figures{
        tally.runs, tally.virtualMilliseconds, tally.failures,
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()};
    return progressText(figures, secondsLeft(figures, plan.runs, plan.seconds));
}

// Runs the failing run again here, where its scenario is written and shrunk.
int reportFailure(std::ostream& out, const Options& options, const ExplorationPlan& plan,
                  std::uint64_t run) {
    // The plan's seed and the run's index are enough to make the same scenario again, so no
    // scenario has to be handed over from the exploration.
    const std::uint64_t scenarioSeed = runSeed(plan.seed, run);
    const sim::Scenario scenario = generateScenario(scenarioSeed);
    const std::vector<Violation> violations =
        exploreScenario(scenario, options.out / "work").violations;
    out << "explore: run " << run + 1 << " of seed " << plan.seed << " (scenario seed "
        << scenarioSeed << ")\n";
    // The same scenario gave two different outcomes, so there is no violation to print or shrink.
    // It still counts as a failure, and no scenario file is written.
    if (violations.empty()) {
        out << "explore: it failed, but held when run again: the runs do not repeat\n";
        return exitFailed;
    }
    report(out, violations.front());
    keepFailure(out, options, scenario, violations.front(),
                "failure-" + std::to_string(scenarioSeed));
    // The index counts from 0, so --runs must be one higher for the failing run to be the last one
    // made: index 4 is printed as run 5 and repeated with --runs 5.
    out << "Again:             " << text::commandWord(options.program) << " explore --seed "
        << plan.seed << " --runs " << run + 1 << "\n";
    return exitFailed;
}

int explore(std::ostream& out, const Options& options) {
    // A random seed is printed in the first line below, so an exploration started without --seed
    // can be repeated too.
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    // With --seconds the count is set so high that the time is what ends the exploration; with
    // neither option it is defaultRuns.
    const std::uint64_t runs = options.runs.value_or(options.seconds ? UINT64_MAX : defaultRuns);
    // No more jobs than runs: 8 processors and --runs 3 give 3 jobs. The cast loses nothing, since
    // the smaller value is at most the unsigned job count.
    const unsigned jobs = static_cast<unsigned>(
        std::min<std::uint64_t>(options.jobs.value_or(usableProcessors()), runs));
    const ExplorationPlan plan{seed, runs, options.seconds, jobs, options.out};
    // A worker leaves before the header and the summary, so its output holds only what
    // runWorkerShare writes. Its code is 0 whatever its runs found; it does not tell of a broken
    // property.
    if (options.workerShare) {
        runWorkerShare(plan, *options.workerShare, out);
        return exitHeld;
    }
    const auto started = std::chrono::steady_clock::now();
    // Flushed at once, so the seed can be seen while the runs are still going.
    out << "explore: seed " << seed << ", "
        << (options.seconds ? "for " + text::fixed(*options.seconds, 0) + " s"
                            : std::to_string(runs) + " runs")
        << ", " << jobs << (jobs == 1 ? " job" : " jobs") << "\n"
        << std::flush;
    // Only a terminal gets the progress line: a log or a pipe gets the result alone.
    ProgressLine line(&out == &std::cout && standardOutputIsTerminal() ? &out : nullptr);
    const ExplorationResult result =
        runExploration(plan, [&line, &plan, started](const Tally& tally) {
            line.show(progressOf(tally, plan, started));
        });
    // The progress line has to go before the result is printed to the same terminal.
    line.clear();
    const Tally& tally = result.tally;
    // The earlier of the two events is reported. With a failure at index 4 and a worker lost
    // before index 7, the failure is told; with the failure at index 9, the lost worker is,
    // because run 7 was never done and might have failed first.
    if (tally.firstFailure && (!result.lost || *tally.firstFailure < result.lost->nextIndex)) {
        return reportFailure(out, options, plan, *tally.firstFailure);
    }
    // The printed command repeats the runs in a single process and ends with the one that was not
    // done: next index 7 gives --runs 8 --jobs 1.
    if (result.lost) {
        out << "explore: a worker process ended with exit code " << result.lost->status
            << " before run " << result.lost->nextIndex + 1 << " of seed " << seed
            << " was done; in one process: " << text::commandWord(options.program)
            << " explore --seed " << seed << " --runs " << result.lost->nextIndex + 1
            << " --jobs 1\n";
        return exitFailed;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Virtual milliseconds to hours: 7'200'000 makes 2.00.
    const double hours = static_cast<double>(tally.virtualMilliseconds) / 3'600'000.0;
    const Coverage& seen = tally.seen;
    out << "explore: every property held in " << tally.runs << " runs, " << text::fixed(hours, 2)
        << " virtual hours, in " << text::fixed(seconds, 1) << " s ("
        << text::fixed(static_cast<double>(tally.runs) / seconds, 1) << " runs/s, "
        << text::fixed(hours / seconds, 3) << " virtual hours/s)\n"
        << "explore: seen " << seen.passes << " passes (" << seen.activePasses << " active), "
        << seen.reaims << " re-aims, " << seen.hintStarts << " hint starts, " << seen.hintEnds
        << " hint ends, " << seen.rampSteps << " ramp steps, " << seen.rampsBack << " ramps back, "
        << seen.caughtFailures << " caught failures\n";
    return exitHeld;
}

} // namespace

std::string replayCommands(std::string_view program, const std::filesystem::path& scenario) {
    const std::string start = text::commandWord(program) + " ";
    const std::string file = text::commandWord(scenario.generic_string());
    return "Replay and check:  " + start + "explore --replay " + file + "\n" +
           "See what happened: " + start + file + " --out replay\n";
}

int exploreCommand(std::string_view program, std::span<const std::string> arguments,
                   std::ostream& out, std::ostream& err) {
    CLI::App app{"Runs the real plugin in generated scenarios and checks what it promises after "
                 "every run. A failure is printed (property, seed, virtual time), written as a "
                 "scenario that tolvane-sim replays exactly, and shrunk.",
                 "tolvane-sim explore"};
    Options options;
    if (!program.empty()) {
        options.program = std::string(program);
    }
    app.add_option("--seed", options.seed,
                   "first seed; every run's seed derives from it "
                   "(default: a random one, printed)")
        ->check(options::wholeNumber(std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max()));
    // Kept in a variable because --seconds excludes it: a count and a time are two ways to end the
    // same exploration.
    auto* runs = app.add_option("--runs", options.runs,
                                "number of runs (default " + std::to_string(defaultRuns) + ")")
                     ->check(options::wholeNumber(std::uint64_t{1}, std::uint64_t{1'000'000'000}));
    app.add_option("--seconds", options.seconds, "run for this many seconds instead")
        ->check(options::secondsFrom(1.0, 1.0e9, "1 to 1e9"))
        ->excludes(runs);
    app.add_option("--out", options.out,
                   "folder for failing scenarios and the runs' work (default ./" +
                       Options{}.out.generic_string() + ")");
    // Kept because --shrink needs it, while --jobs and --worker-share exclude it: a replay is one
    // run in this process.
    auto* replayed = app.add_option("--replay", options.replay,
                                    "run this scenario file once and check every property")
                         ->check(CLI::ExistingFile);
    app.add_flag("--shrink", options.shrink, "with --replay: shrink the scenario if it fails")
        ->needs(replayed);
    app.add_option("--jobs", options.jobs,
                   "runs side by side in this many processes (default: the processors this "
                   "process may use); "
                   "the runs and the summary are the same for any number")
        ->check(CLI::Range(1U, 256U))
        ->excludes(replayed);
    // A worker process of an exploration with several jobs: not for people.
    app.add_option("--worker-share", options.workerShare)->group("")->excludes(replayed);
    app.footer(propertyHelp() + "\nExit codes: 0 every property held, 1 one did not, 2 bad "
                                "usage.");
    try {
        // CLI11 takes a vector of arguments in reverse order and reads it from the back.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // A request for help arrives as a ParseError too, with code 0. CLI11's own codes for real
        // errors are all turned into 2, as the footer promises.
        const int code = app.exit(error, out, err);
        return code == 0 ? exitHeld : exitBadUsage;
    }
    try {
        // What the runs leave in it goes when they are done: a failure's scenarios stay in --out.
        const RunFolder work(options.out / "work");
        // With --replay, the seed, the runs and the seconds play no part.
        return options.replay ? replay(out, err, options) : explore(out, options);
    } catch (const std::filesystem::filesystem_error& error) {
        err << "tolvane-sim explore: " << error.what() << "\n";
        return exitBadUsage;
    }
}

} // namespace tolvane::explore
