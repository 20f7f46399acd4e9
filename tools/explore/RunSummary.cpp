/*
 * Turns a run's summary into a line of text and back, which is how a worker process hands its runs
 * to the process that merges them. runNumbers fixes the order that parseRunLine relies on, and a
 * line in another form gives none, which readWorker skips.
 */
#include "RunSummary.h"

#include <array>
#include <charconv>

namespace tolvane::explore {

namespace {

constexpr std::string_view runLineTag = "run";

// The numbers of a run line, in their order after the tag.
std::array<std::uint64_t, 11> runNumbers(const RunSummary& run) {
    const restatement::Coverage& seen = run.seen;
    // parseRunLine takes the numbers back by index, so one added or moved here needs the same
    // change there, with both array sizes.
    return {run.index,
            static_cast<std::uint64_t>(run.virtualTime),
            run.failed ? 1U : 0U,
            seen.passes,
            seen.activePasses,
            seen.reaims,
            seen.hintStarts,
            seen.hintEnds,
            seen.rampSteps,
            seen.rampsBack,
            seen.caughtFailures};
}

} // namespace

std::string runLine(const RunSummary& run) {
    std::string line(runLineTag);
    for (const std::uint64_t number : runNumbers(run)) {
        line += ' ' + std::to_string(number);
    }
    return line;
}

std::optional<RunSummary> parseRunLine(std::string_view line) {
    if (!line.starts_with(runLineTag)) {
        return std::nullopt;
    }
    std::array<std::uint64_t, 11> numbers{};
    const char* at = line.data() + runLineTag.size();
    const char* const end = line.data() + line.size();
    for (std::uint64_t& number : numbers) {
        if (at == end || *at != ' ') {
            return std::nullopt;
        }
        const auto read = std::from_chars(at + 1, end, number);
        // A missing digit, a sign or a number beyond 64 bits ends the reading here.
        if (read.ec != std::errc{} || read.ptr == at + 1) {
            return std::nullopt;
        }
        at = read.ptr;
    }
    // Nothing may follow the last number, and the failure flag must be 0 or 1.
    if (at != end || numbers[2] > 1) {
        return std::nullopt;
    }
    RunSummary run;
    run.index = numbers[0];
    run.virtualTime = static_cast<sim::Millis>(numbers[1]);
    run.failed = numbers[2] == 1;
    run.seen = {numbers[3], numbers[4], numbers[5], numbers[6],
                numbers[7], numbers[8], numbers[9], numbers[10]};
    return run;
}

} // namespace tolvane::explore
