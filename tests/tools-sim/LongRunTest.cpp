// A long run: when its progress is shown and how it reads, and a trace that meets a full disk.
#include "RunProgress.h"
#include "TraceCsv.h"
#include "WriteFailure.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace tolvane::sim_tool;

namespace {

struct DueCase {
    double elapsed;
    std::optional<double> shownAt;
    bool terminal;
    bool due;
};

class ProgressDue : public ::testing::TestWithParam<DueCase> {};

TEST_P(ProgressDue, FirstAfterTwoSecondsThenEverySecondOrTen) {
    const DueCase& due = GetParam();
    EXPECT_EQ(progressDue(due.elapsed, due.shownAt, due.terminal), due.due)
        << due.elapsed << " s, terminal " << due.terminal;
}

INSTANTIATE_TEST_SUITE_P(
    Times, ProgressDue,
    ::testing::Values(DueCase{0.0, std::nullopt, true, false},
                      DueCase{1.9, std::nullopt, true, false},
                      DueCase{2.0, std::nullopt, true, false},
                      DueCase{2.01, std::nullopt, true, true},
                      DueCase{2.01, std::nullopt, false, true}, DueCase{2.9, 2.01, true, false},
                      DueCase{3.01, 2.01, true, true}, DueCase{3.01, 2.01, false, false},
                      DueCase{12.0, 2.01, false, false}, DueCase{12.01, 2.01, false, true}));

TEST(ProgressText, SaysHowFarTheRunHasComeInVirtualSeconds) {
    EXPECT_EQ(progressText(3'600'000, 86'400'000), "3600 of 86400 virtual seconds run (4%)");
    EXPECT_EQ(progressText(0, 600'000), "0 of 600 virtual seconds run (0%)");
    EXPECT_EQ(progressText(600'033, 600'000), "600 of 600 virtual seconds run (100%)");
    EXPECT_EQ(progressText(0, 0), "0 of 0 virtual seconds run (100%)");
}

#ifndef _WIN32

// /dev/full takes no byte, as a full disk: the writer tells the failure as soon as it meets it,
// so the run can end there, and names it as a full disk.
TEST(TraceOnAFullDisk, IsToldAsSuchAtOnce) {
    tolvane::outputs::TraceCsvWriter trace("/dev/full");
    trace.enterPhase(tolvane::run::RunPhase::Load);
    EXPECT_FALSE(trace.failure());
    tolvane::sim::CallRecord call;
    call.kind = tolvane::sim::HookCallKind::ScriptWait;
    for (int line = 0; line < 100'000 && !trace.failure(); ++line) {
        trace.read(call);
    }
    EXPECT_EQ(trace.failure(), std::errc::no_space_on_device);
    EXPECT_EQ(tolvane::files::writeFailureReason(trace.failure()), "no space left on the device");
    EXPECT_THROW(trace.finish(), std::filesystem::filesystem_error);
}

#endif

} // namespace
