// The script's start-up as the hook sees it, and its end when the settings switch it off.
#include "RunOutputs.h"

#include <gtest/gtest.h>

namespace tolvane::e2e {
namespace {

struct Expected {
    const char* name;
    std::int64_t at;
};

TEST(StartUp, WaitsReadsTheSettingsWaitsAgainThenReadsTheSpeedToReturnTo) {
    const std::vector<Call> run = inPhase(readTrace("walk"), "run");
    const Expected expected[] = {
        {"scriptWait", 0},          {"getPlayerCharacter", 500}, {"setWindSpeed", 500},
        {"scriptWait", 500},        {"getWindSpeed", 1000},      {"getPlayerCharacter", 1000},
        {"isTargetPointSet", 1000}, {"scriptWait", 1000},
    };
    ASSERT_GE(run.size(), std::size(expected));
    for (std::size_t index = 0; index < std::size(expected); ++index) {
        SCOPED_TRACE("call " + std::to_string(index));
        EXPECT_EQ(run[index].name, expected[index].name);
        EXPECT_EQ(run[index].at, expected[index].at);
    }
    EXPECT_EQ(run[0].value, "500");
    EXPECT_EQ(run[2].arguments, std::vector<std::string>{"2"});
    EXPECT_EQ(run[3].value, "500");
    EXPECT_EQ(run[4].result, "2"); // the speed the start-up set, unchanged by the game
    EXPECT_EQ(run[7].value, "0");  // the end of the first pass
}

TEST(StartUp, EnabledOffEndsTheScriptAfterTheSpeedOfTwoIsSet) {
    const std::vector<Call> run = inPhase(readTrace("disabled"), "run");
    ASSERT_EQ(run.size(), 3u);
    EXPECT_TRUE(isWait(run[0], 500));
    EXPECT_EQ(run[1].name, "getPlayerCharacter");
    EXPECT_EQ(run[2].name, "setWindSpeed");
    EXPECT_EQ(run[2].arguments, std::vector<std::string>{"2"});
    const std::vector<CsvRow> cycles = readLifecycle("disabled");
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_EQ(cycles[0].at("state_before_unload"), "finished");
    EXPECT_EQ(cycles[0].at("verdict"), "ok"); // the handler stays registered until unload
}

} // namespace
} // namespace tolvane::e2e
