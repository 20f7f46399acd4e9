#pragma once
// The runs of an exploration, in this process or spread over worker processes (copies of this
// program, each running every jobs-th run and writing one line per run). Each run's scenario
// derives from the first seed and the run's index alone, so the runs and their results are the
// same whatever the number of jobs.

#include "ExploreRun.h"
#include "RunSummary.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>

namespace tolvane::explore {

// What the runs so far gave.
struct Tally {
    std::uint64_t runs = 0;
    std::uint64_t virtualMilliseconds = 0;
    std::uint64_t failures = 0;
    std::optional<std::uint64_t> firstFailure; // the lowest index of a failing run
    Coverage seen;

    void add(const RunSummary& run);
};

struct ExplorationPlan {
    std::uint64_t seed = 0;
    std::uint64_t runs = 0;        // runs 0 to runs - 1, as far as time allows
    std::optional<double> seconds; // no run is begun after this long
    unsigned jobs = 1;
    std::filesystem::path out; // the runs' work goes into folders below it
};

// A worker that ended without finishing its share: its next run probably ended the process.
struct LostWorker {
    std::uint64_t nextIndex = 0;
    int status = 0;
};

struct ExplorationResult {
    Tally tally;
    std::optional<LostWorker> lost;
};

// Runs the plan's runs, in this process for one job, else over `jobs` worker processes. Stops
// after the first failing run; with several jobs, every run below a failing one is still
// finished, so the failure kept is the lowest index. `progress` is called now and then.
ExplorationResult runExploration(const ExplorationPlan& plan,
                                 const std::function<void(const Tally&)>& progress);

// The worker's side: runs indices share, share + jobs, ... of the plan in this process and
// writes a line for each to `out`, stopping after a failing run or when `out` fails.
void runWorkerShare(const ExplorationPlan& plan, unsigned share, std::ostream& out);

} // namespace tolvane::explore
