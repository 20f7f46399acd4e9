// What every run shows of the plugin's library entry: the registrations on load, their removal
// on unload, and nothing else from the entry.
#include "RunOutputs.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane::e2e {
namespace {

class EveryRun : public ::testing::TestWithParam<std::string> {};

// The handles themselves differ from build to build, so trace.csv leaves them out; the
// simulator's verdict compares them: the module's handle on load and unload, the same handler.
TEST_P(EveryRun, LoadRegistersTheScriptThenTheKeyboardHandlerAndUnloadRemovesThemInThatOrder) {
    const std::vector<Call> trace = readTrace(GetParam());
    const std::vector<Call> load = inPhase(trace, "load");
    const std::vector<Call> unload = inPhase(trace, "unload");
    ASSERT_EQ(load.size(), 2u);
    ASSERT_EQ(unload.size(), 2u);
    EXPECT_EQ(load[0].name, "scriptRegister");
    EXPECT_EQ(load[1].name, "keyboardHandlerRegister");
    EXPECT_EQ(unload[0].name, "scriptUnregister");
    EXPECT_EQ(unload[1].name, "keyboardHandlerUnregister");
    const std::vector<CsvRow> cycles = readLifecycle(GetParam());
    ASSERT_FALSE(cycles.empty());
    EXPECT_EQ(cycles.back().at("load_calls"), "scriptRegister keyboardHandlerRegister");
    EXPECT_EQ(cycles.back().at("unload_calls"), "scriptUnregister keyboardHandlerUnregister");
    EXPECT_EQ(cycles.back().at("verdict"), "ok");
}

TEST_P(EveryRun, EveryCycleEndsWithNothingRegisteredAndNoMisuseOfTheHook) {
    for (const CsvRow& cycle : readLifecycle(GetParam())) {
        SCOPED_TRACE("cycle " + cycle.at("cycle"));
        EXPECT_EQ(cycle.at("verdict"), "ok");
        EXPECT_EQ(cycle.at("state_after_unload"), "unregistered");
        EXPECT_EQ(cycle.at("handler_left"), "0");
        EXPECT_EQ(cycle.at("host_errors"), "0");
    }
    EXPECT_TRUE(readCsv(runFolder(GetParam()) / "errors.csv").empty());
}

INSTANTIATE_TEST_SUITE_P(Runs, EveryRun,
                         ::testing::Values("walk", "settings", "disabled", "no_target", "mission",
                                           "radar", "failure", "stamps", "automatic",
                                           "unload_in_ramp", "cycles"),
                         [](const auto& info) { return info.param; });

TEST(Load, NothingButTheRegistrationsHappensBeforeTheScriptRuns) {
    const std::vector<Call> trace = readTrace("walk");
    ASSERT_GT(trace.size(), 3u);
    EXPECT_EQ(trace[0].phase, "load");
    EXPECT_EQ(trace[1].phase, "load");
    // The script's first act, on the first frame, is to give way to the game.
    EXPECT_EQ(trace[2].phase, "run");
    EXPECT_TRUE(isWait(trace[2], 500));
    EXPECT_EQ(trace[2].at, 0);
}

TEST(Cycles, TwoHundredLoadRunUnloadCyclesInOneProcessAreAllClean) {
    const std::vector<CsvRow> cycles = readLifecycle("cycles");
    ASSERT_EQ(cycles.size(), 200u);
    for (const CsvRow& cycle : cycles) {
        SCOPED_TRACE("cycle " + cycle.at("cycle"));
        EXPECT_EQ(cycle.at("verdict"), "ok");
        // Each cycle unloads the plugin in the middle of its activation ramp.
        EXPECT_EQ(cycle.at("state_before_unload"), "waiting");
        EXPECT_EQ(cycle.at("last_wait_ms"), "100");
    }
}

TEST(Cycles, EveryCycleReadsTheSettingsAgainAndAppendsToTheLog) {
    const std::string log = readBytes(runFolder("cycles") / "Tolvane.log");
    std::size_t loaded = 0;
    for (std::size_t at = log.find("] settings file loaded\r\n"); at != std::string::npos;
         at = log.find("] settings file loaded\r\n", at + 1)) {
        ++loaded;
    }
    EXPECT_EQ(loaded, 200u);
}

} // namespace
} // namespace tolvane::e2e
