// A failure inside a pass is logged and shown, and the loop goes on with the next pass.
#include "AllocationFailure.h"
#include "PluginRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace controller_test;
using allocation_failure::Failure;

namespace {

// The messages of the log, stamps and CR LF removed.
std::vector<std::string> logMessages(const std::string& log) {
    std::vector<std::string> messages;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto stampEnd = line.find("] ");
        messages.push_back(stampEnd == std::string::npos ? line : line.substr(stampEnd + 2));
    }
    return messages;
}

// A key of 25 bytes needs 26 bytes of heap: of all the keys a pass looks up, only
// "AutomaticTriggersInterval" does while the radar is hidden.
constexpr std::size_t automaticIntervalKeyAllocation = 26;

} // namespace

TEST(ControllerFailureTest, AFailedLookupIsLoggedAndShownAndTheNextPassRunsNormally) {
    Scenario scenario = standingScenario();
    scenario.settingsFile = calmSettings;
    PluginRun run(scenario);
    run.runUntil(2'000);

    allocation_failure::failNextAllocationOf(automaticIntervalKeyAllocation);
    const Millis failingPass = PluginRun::host().now();
    run.runUntil(failingPass + 1);
    ASSERT_FALSE(allocation_failure::armed());

    // The rest of the failing pass is abandoned: no speed is set in it.
    EXPECT_TRUE(run.speedsSet(failingPass, failingPass + 1).empty());
    ASSERT_EQ(run.world().shownTexts().size(), 1u);
    EXPECT_EQ(run.world().shownTexts()[0].text, std::bad_alloc().what());
    EXPECT_EQ(run.world().shownTexts()[0].at, failingPass);

    run.runUntil(failingPass + 34);
    EXPECT_EQ(run.speedsSet(failingPass + 1), std::vector<float>{2.0f});

    const std::vector<std::string> messages = logMessages(run.log());
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Something wrong happened"), 1);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "No exception captured."), 0);
}

TEST(ControllerFailureTest, AFailureWithoutAMessageIsLoggedAndTheLoopGoesOn) {
    Scenario scenario = standingScenario();
    scenario.settingsFile = calmSettings;
    PluginRun run(scenario);
    run.runUntil(2'000);

    allocation_failure::failNextAllocationOf(automaticIntervalKeyAllocation, Failure::NonStandard);
    const Millis failingPass = PluginRun::host().now();
    run.runUntil(failingPass + 34);

    EXPECT_TRUE(PluginRun::host().errors().empty()) << PluginRun::host().errors()[0].message;
    EXPECT_EQ(PluginRun::host().scriptState(), tolvane::sim::ScriptState::Waiting);
    EXPECT_TRUE(run.world().shownTexts().empty());
    EXPECT_EQ(run.speedsSet(failingPass + 1), std::vector<float>{2.0f});
    const std::vector<std::string> messages = logMessages(run.log());
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2], "Something wrong happened");
    EXPECT_EQ(messages.back(), "No exception captured.");
}

TEST(ControllerFailureTest, AGameFailureDuringARampAbandonsItAndTheNextPassRampsOn) {
    Scenario scenario = standingScenario();
    // The activation ramp from 2 to 70 runs from 1056 to 19008, a step every 132 ms; the game
    // refuses the step at 5016.
    scenario.faults = {{{5'000, 5'040}, native_hash::setWindSpeed, "wind is out of reach"}};
    PluginRun run(scenario);
    run.runUntil(40'000);

    ASSERT_EQ(run.world().shownTexts().size(), 1u);
    EXPECT_EQ(run.world().shownTexts()[0].text, "wind is out of reach");
    const std::vector<std::string> messages = logMessages(run.log());
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Something wrong happened"), 1);

    // The failed step set nothing; the next pass reads the speed reached and ramps on to 70.
    const std::vector<CallRecord> speedReads = run.natives(native_hash::getWindSpeed, 5'040);
    ASSERT_FALSE(speedReads.empty());
    const float reached = std::bit_cast<float>(static_cast<std::uint32_t>(speedReads[0].served[0]));
    EXPECT_GT(reached, 2.0f);
    EXPECT_LT(reached, 70.0f);
    const std::vector<float> after = run.speedsSet(5'040, 25'000);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), reached + 0.5f);
    EXPECT_EQ(*std::max_element(after.begin(), after.end()), 70.0f);
    EXPECT_TRUE(PluginRun::host().errors().empty());
}
