// The runs of an exploration spread over workers: a worker's line reads back as the run it
// reports, a share of the runs gives exactly those runs, the tally keeps the lowest failing
// index, and the progress line says how far the exploration has come.
#include "ParallelRuns.h"
#include "Progress.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace tolvane::explore;

namespace {

RunSummary someRun() {
    // The index is the largest 64-bit value, so a narrower type on the way would show. The eight
    // coverage counts all differ, so two swapped fields cannot go unnoticed.
    return {18'446'744'073'709'551'615ULL, 297'123, true, {1, 2, 3, 4, 5, 6, 7, 8}};
}

// Every field of a run, in a form gtest compares and prints.
std::vector<std::uint64_t> fields(const RunSummary& run) {
    const Coverage& seen = run.seen;
    return {run.index,          static_cast<std::uint64_t>(run.virtualTime),
            run.failed,         seen.passes,
            seen.activePasses,  seen.reaims,
            seen.hintStarts,    seen.hintEnds,
            seen.rampSteps,     seen.rampsBack,
            seen.caughtFailures};
}

TEST(ParallelRunsTest, ARunLineReadsBackAsTheRun) {
    const RunSummary run = someRun();
    EXPECT_EQ(runLine(run), "run 18446744073709551615 297123 1 1 2 3 4 5 6 7 8");
    EXPECT_EQ(fields(parseRunLine(runLine(run)).value()), fields(run));
    // A default run covers the other end: not failed, and every count as a fresh RunSummary has
    // it.
    RunSummary passed;
    passed.index = 3;
    EXPECT_EQ(fields(parseRunLine(runLine(passed)).value()), fields(passed));
}

TEST(ParallelRunsTest, OtherLinesAreNoRuns) {
    // A run line needs its word, exactly eleven numbers and single spaces. The near misses have
    // one count too few or too many, a failed flag of 2, a trailing or doubled space, a letter for
    // a number, and an index one above the 64-bit maximum.
    for (const char* line :
         {"", "run", "run 1 2 0 1 2 3 4 5 6 7", "run 1 2 0 1 2 3 4 5 6 7 8 9",
          "run 1 2 2 1 2 3 4 5 6 7 8", "run 1 2 0 1 2 3 4 5 6 7 8 ", "run  1 2 0 1 2 3 4 5 6 7 8",
          "run 1 2 0 1 2 3 4 5 6 7 x", "run 18446744073709551616 2 0 1 2 3 4 5 6 7 8",
          "ran 1 2 0 1 2 3 4 5 6 7 8", "explore: seed 1, 2 runs"}) {
        EXPECT_EQ(parseRunLine(line), std::nullopt) << line;
    }
}

TEST(ParallelRunsTest, TheTallyKeepsTheLowestFailingIndex) {
    Tally tally;
    // The indexes arrive out of order, as they may from several workers. Run 2 passes, so the
    // answer must be 5: neither the first failure added, 7, nor the lowest index of all.
    for (const std::uint64_t index : {7U, 2U, 5U, 9U}) {
        RunSummary run = someRun();
        run.index = index;
        run.failed = index != 2;
        tally.add(run);
    }
    EXPECT_EQ(tally.runs, 4U);
    EXPECT_EQ(tally.failures, 3U);
    EXPECT_EQ(tally.firstFailure, 5U);
    EXPECT_EQ(tally.virtualMilliseconds, 4U * 297'123U);
    // Coverage is summed over passing runs too: four runs with 8 caught failures each.
    EXPECT_EQ(tally.seen.caughtFailures, 32U);
}

TEST(ParallelRunsTest, AWorkersShareIsEveryJobsthRunOfTheSeed) {
    const ScratchDirectory scratch;
    const ExplorationPlan plan{20261214, 7, std::nullopt, 3, std::filesystem::current_path()};
    std::ostringstream lines;
    runWorkerShare(plan, 1, lines);
    std::string expected;
    // With seven runs and three jobs, share 1 takes index 1 and every third one after it. The next
    // after 4 would be 7, which lies outside 0 to 6.
    for (const std::uint64_t index : {1U, 4U}) {
        expected += runLine(exploreRun(plan.seed, index, plan.out / "work")) + "\n";
    }
    EXPECT_EQ(lines.str(), expected);
}

TEST(ParallelRunsTest, OneJobOrThreeGiveTheSameTally) {
    const ScratchDirectory scratch;
    ExplorationPlan plan{42, 6, std::nullopt, 1, std::filesystem::current_path()};
    const Tally here = runExploration(plan, [](const Tally&) {}).tally;
    Tally shares;
    // The three shares run one after another in this process, and their lines are read back as
    // text, so the totals also depend on runLine and parseRunLine agreeing.
    for (unsigned share = 0; share < 3; ++share) {
        plan.jobs = 3;
        std::ostringstream lines;
        runWorkerShare(plan, share, lines);
        std::istringstream read(lines.str());
        for (std::string line; std::getline(read, line);) {
            shares.add(parseRunLine(line).value());
        }
    }
    EXPECT_EQ(here.runs, 6U);
    EXPECT_EQ(shares.runs, here.runs);
    EXPECT_EQ(shares.failures, here.failures);
    EXPECT_EQ(shares.virtualMilliseconds, here.virtualMilliseconds);
    // The helper takes a whole run, so each tally's coverage is wrapped in one whose other fields
    // are zero.
    EXPECT_EQ(fields({0, 0, false, shares.seen}), fields({0, 0, false, here.seen}));
}

struct ProgressCase {
    ProgressFigures figures;
    std::uint64_t runs;
    std::optional<double> seconds;
    std::string expected;
};

TEST(ProgressTest, TheLineSaysHowFarTheExplorationHasCome) {
    // The time left comes from the runs or from the time limit. 100 runs in 2 s leave 300 at 50 a
    // second, which is 0:06; a limit of 300 s with 10 s gone leaves 4:50. Before the first run
    // there is no rate, hence the question mark, and going past either limit gives 0:00, not a
    // negative time.
    const std::vector<ProgressCase> cases{
        {{0, 0, 0, 0.0},
         400,
         std::nullopt,
         "explore: 0 runs, 0.0 virtual hours, 0.0 runs/s, ? left, 0 failures"},
        {{100, 30'240'000, 0, 2.0},
         400,
         std::nullopt,
         "explore: 100 runs, 8.4 virtual hours, 50.0 runs/s, 0:06 left, 0 failures"},
        {{500, 7'200'000, 1, 10.0},
         UINT64_MAX,
         300.0,
         "explore: 500 runs, 2.0 virtual hours, 50.0 runs/s, 4:50 left, 1 failure"},
        {{9, 0, 2, 1.0},
         36'010,
         std::nullopt,
         "explore: 9 runs, 0.0 virtual hours, 9.0 runs/s, 1:06:40 left, 2 failures"},
        {{500, 0, 0, 301.0},
         UINT64_MAX,
         300.0,
         "explore: 500 runs, 0.0 virtual hours, 1.7 runs/s, 0:00 left, 0 failures"},
        {{450, 0, 0, 3.0},
         400,
         std::nullopt,
         "explore: 450 runs, 0.0 virtual hours, 150.0 runs/s, 0:00 left, 0 failures"},
    };
    for (const ProgressCase& c : cases) {
        EXPECT_EQ(progressText(c.figures, secondsLeft(c.figures, c.runs, c.seconds)), c.expected);
    }
}

TEST(ProgressTest, NothingIsWrittenWithoutATerminal) {
    // A null stream stands for no terminal; show and clear must then do nothing rather than write
    // through it.
    ProgressLine line(nullptr);
    line.show("explore: 1 runs");
    line.clear();
    std::ostringstream terminal;
    ProgressLine shown(&terminal);
    shown.show("explore: 12 runs");
    shown.show("explore: 13 runs"); // within the second: not written
    shown.clear();
    // Clearing overwrites the 16 characters of the line last written with as many spaces, between
    // two carriage returns, so the cursor ends at the start of an empty line.
    EXPECT_EQ(terminal.str(), "\rexplore: 12 runs\r                \r");
}

} // namespace
