#include "ParallelRuns.h"

#include "ExploreRun.h"
#include "ProgramFile.h"
#include "RunFolder.h"
#include "WorkerProcess.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <span>
#include <thread>
#include <vector>

namespace tolvane::explore {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto progressEvery = std::chrono::milliseconds(250);

std::filesystem::path workDirectory(const ExplorationPlan& plan) {
    return plan.out / "work";
}

// A worker's own output folder, in which it works in "work" as this process does in its own.
std::filesystem::path jobFolder(const ExplorationPlan& plan, unsigned share) {
    return plan.out / ("job-" + std::to_string(share));
}

// Runs indices first, first + stride, ... of the plan while time allows, in the plan's work
// folder, handing each run's summary to `keepGoing`, which says whether to go on.
void runShare(const ExplorationPlan& plan, std::uint64_t first, std::uint64_t stride,
              const std::function<bool(const RunSummary&)>& keepGoing) {
    std::filesystem::create_directories(workDirectory(plan));
    const Clock::time_point started = Clock::now();
    const auto timeIsUp = [&plan, &started] {
        return plan.seconds &&
               std::chrono::duration<double>(Clock::now() - started).count() >= *plan.seconds;
    };
    for (std::uint64_t index = first; index < plan.runs && !timeIsUp(); index += stride) {
        if (!keepGoing(exploreRun(plan.seed, index, workDirectory(plan)))) {
            return;
        }
    }
}

// Numbers as a worker's command line gives them back.
std::string numberText(double value) {
    std::array<char, 64> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    return {text.data(), written.ptr};
}

std::vector<std::string> workerArguments(const ExplorationPlan& plan, unsigned share) {
    std::vector<std::string> arguments{"explore",
                                       "--worker-share",
                                       std::to_string(share),
                                       "--jobs",
                                       std::to_string(plan.jobs),
                                       "--seed",
                                       std::to_string(plan.seed),
                                       "--out",
                                       jobFolder(plan, share).string()};
    // Limited by time, the runs are not limited by number.
    if (plan.seconds) {
        arguments.insert(arguments.end(), {"--seconds", numberText(*plan.seconds)});
    } else {
        arguments.insert(arguments.end(), {"--runs", std::to_string(plan.runs)});
    }
    return arguments;
}

ExplorationResult runHere(const ExplorationPlan& plan,
                          const std::function<void(const Tally&)>& progress) {
    ExplorationResult result;
    runShare(plan, 0, 1, [&result, &progress](const RunSummary& run) {
        result.tally.add(run);
        progress(result.tally);
        return !run.failed;
    });
    return result;
}

// What the readers of the workers' pipes share.
struct Merge {
    std::mutex mutex;
    std::condition_variable changed;
    ExplorationResult result;
    std::vector<std::uint64_t> nextIndex; // per worker: the first of its runs not taken
    unsigned workersDone = 0;
};

// The highest index whose run still matters: all of them until a run fails or a worker is lost.
std::uint64_t lastNeeded(const ExplorationResult& result) {
    std::uint64_t last = UINT64_MAX;
    if (result.tally.firstFailure) {
        last = *result.tally.firstFailure;
    }
    if (result.lost) {
        last = std::min(last, result.lost->nextIndex);
    }
    return last;
}

// Reads one worker's lines into the merge until the worker ends, or until its runs lie past a
// failure or a lost worker already seen (they no longer matter, and the worker is ended).
void readWorker(WorkerProcess& worker, unsigned share, unsigned jobs, Merge& merge) {
    bool failed = false;
    bool stopped = false;
    for (std::optional<std::string> line = worker.readLine(); line; line = worker.readLine()) {
        const std::optional<RunSummary> run = parseRunLine(*line);
        if (!run) {
            continue;
        }
        const std::lock_guard lock(merge.mutex);
        if (run->index > lastNeeded(merge.result)) {
            merge.nextIndex[share] = run->index;
            stopped = true;
            break;
        }
        merge.result.tally.add(*run);
        merge.nextIndex[share] = run->index + jobs;
        failed = failed || run->failed;
    }
    const int status = worker.finish();
    const std::lock_guard lock(merge.mutex);
    if (!stopped && !failed && status != 0) {
        const LostWorker lost{merge.nextIndex[share], status};
        if (!merge.result.lost || lost.nextIndex < merge.result.lost->nextIndex) {
            merge.result.lost = lost;
        }
    }
    ++merge.workersDone;
    merge.changed.notify_all();
}

// A worker limited by time may have stopped below a failure that another found: those runs are
// made here, so that the failure kept is still the lowest index, as with one job.
void runMissingBelowFailure(const ExplorationPlan& plan, std::span<const std::uint64_t> nextIndex,
                            Tally& tally) {
    for (std::uint64_t index : nextIndex) {
        for (; tally.firstFailure && index < *tally.firstFailure; index += plan.jobs) {
            tally.add(exploreRun(plan.seed, index, workDirectory(plan)));
        }
    }
}

ExplorationResult runInWorkers(const ExplorationPlan& plan,
                               const std::function<void(const Tally&)>& progress) {
    const std::optional<std::filesystem::path> found = sim::programFile();
    if (!found) {
        throw std::runtime_error("the program's own file cannot be found");
    }
    const std::filesystem::path& program = *found;
    // Made here and tidied here once every worker has ended, also one that was stopped or lost.
    std::vector<std::unique_ptr<RunFolder>> folders;
    for (unsigned share = 0; share < plan.jobs; ++share) {
        folders.push_back(std::make_unique<RunFolder>(jobFolder(plan, share) / "work"));
    }
    // Started one after the other from this thread, so no worker inherits another's pipe.
    std::vector<std::unique_ptr<WorkerProcess>> workers;
    for (unsigned share = 0; share < plan.jobs; ++share) {
        workers.push_back(std::make_unique<WorkerProcess>(program, workerArguments(plan, share)));
    }
    Merge merge;
    for (unsigned share = 0; share < plan.jobs; ++share) {
        merge.nextIndex.push_back(share);
    }
    std::vector<std::jthread> readers;
    for (unsigned share = 0; share < plan.jobs; ++share) {
        readers.emplace_back([&merge, &workers, share, jobs = plan.jobs] {
            readWorker(*workers[share], share, jobs, merge);
        });
    }
    {
        std::unique_lock lock(merge.mutex);
        while (merge.workersDone < plan.jobs) {
            merge.changed.wait_for(lock, progressEvery);
            progress(merge.result.tally);
        }
    }
    if (!merge.result.lost) { // else the run a worker was lost on could end this process too
        runMissingBelowFailure(plan, merge.nextIndex, merge.result.tally);
    }
    return merge.result;
}

} // namespace

void Tally::add(const RunSummary& run) {
    ++runs;
    virtualMilliseconds += static_cast<std::uint64_t>(run.virtualTime);
    seen += run.seen;
    if (run.failed) {
        ++failures;
        if (!firstFailure || run.index < *firstFailure) {
            firstFailure = run.index;
        }
    }
}

ExplorationResult runExploration(const ExplorationPlan& plan,
                                 const std::function<void(const Tally&)>& progress) {
    return plan.jobs <= 1 ? runHere(plan, progress) : runInWorkers(plan, progress);
}

void runWorkerShare(const ExplorationPlan& plan, unsigned share, std::ostream& out) {
    runShare(plan, share, plan.jobs, [&out](const RunSummary& run) {
        out << runLine(run) << '\n' << std::flush;
        return !run.failed && out.good();
    });
}

} // namespace tolvane::explore
