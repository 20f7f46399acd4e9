// The controller's start-up and the shape of one pass, as the hook sees them.
#include "ControllerConstants.h"
#include "KeyboardHandler.h"
#include "PluginRun.h"
#include "SettingsLoader.h"

#include <gtest/gtest.h>

using namespace controller_test;

namespace {

// One expected hook call, cut down to what the order check compares. Arguments and served results
// are left out, so a test that cares about those reads them from the trace separately.
struct Step {
    HookCallKind kind;
    std::uint64_t value; // hash of a native call, milliseconds of a wait
    Millis at;
};

// Both helpers take the simulated time as well, so a call in the right order but on the wrong
// frame still fails.
Step native(std::uint64_t hash, Millis at) {
    return {HookCallKind::GameCall, hash, at};
}
Step wait(std::uint64_t milliseconds, Millis at) {
    return {HookCallKind::ScriptWait, milliseconds, at};
}

using tolvane::controller::reaimAfterMilliseconds;
using tolvane::controller::startupWait;

// The first frame that starts at or after `at`, with frames of `frame` ms from 0.
Millis frameAtOrAfter(Millis at, Millis frame) {
    return (at + frame - 1) / frame * frame;
}

// Compares only the beginning of the trace: calls after the expected ones are ignored, so a run
// may go on into later passes. The size check comes first because the loop indexes calls by the
// positions of expected; when it fails, it leaves this helper but not the test that called it.
void expectCalls(const std::vector<CallRecord>& calls, const std::vector<Step>& expected) {
    ASSERT_GE(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].kind, expected[i].kind) << "call " << i;
        EXPECT_EQ(calls[i].value, expected[i].value)
            << "call " << i << std::hex << " 0x" << calls[i].value;
        EXPECT_EQ(calls[i].at, expected[i].at) << "call " << i;
    }
}

} // namespace

TEST(ControllerStartupTest, LoadsSettingsBetweenTwoWaitsThenRunsPasses) {
    Scenario scenario = standingScenario();
    scenario.settingsFile = calmSettings;
    PluginRun run(scenario);
    run.runUntil(1100);

    const auto module = reinterpret_cast<std::uintptr_t>(PluginRun::module());
    const auto handler = reinterpret_cast<std::uintptr_t>(&tolvane::KeyboardHandler);
    // Frames are 33 ms: each wait of the start-up ends on the first frame at least that late
    // (with waits of 500 ms, the frames at 528 and 1056).
    const Millis settingsAt = frameAtOrAfter(startupWait, 33);
    const Millis passAt = frameAtOrAfter(settingsAt + startupWait, 33);
    expectCalls(run.calls(), {
                                 {HookCallKind::ScriptRegister, module, 0},
                                 {HookCallKind::KeyboardHandlerRegister, handler, 0},
                                 wait(startupWait, 0),
                                 native(native_hash::getPlayerCharacter, settingsAt),
                                 native(native_hash::setWindSpeed, settingsAt),
                                 wait(startupWait, settingsAt),
                                 native(native_hash::getWindSpeed, passAt),
                                 native(native_hash::getPlayerCharacter, passAt),
                                 native(native_hash::isTargetPointSet, passAt),
                                 native(native_hash::isMissionActive, passAt),
                                 native(native_hash::isRadarHidden, passAt),
                                 native(native_hash::getWindSpeed, passAt),
                                 native(native_hash::readTimerA, passAt),
                                 native(native_hash::getEntityPosition, passAt),
                                 native(native_hash::getTargetPoint, passAt),
                                 native(native_hash::setWindDirection, passAt),
                                 native(native_hash::setTimerA, passAt),
                                 native(native_hash::hashName, passAt),
                                 native(native_hash::isControlJustPressed, passAt),
                                 native(native_hash::setWindSpeed, passAt),
                                 wait(0, passAt),
                             });
    EXPECT_EQ(floatArgument(run.natives(native_hash::setWindSpeed).at(0)),
              tolvane::startUpWindSpeed);
    EXPECT_TRUE(PluginRun::host().errors().empty());
}

// A negative handle shows how the value is widened into a 64-bit argument slot.
TEST(ControllerStartupTest, ThePlayersHandleOfThePassGoesToThePositionQuery) {
    Scenario scenario = standingScenario();
    scenario.player = -7;
    scenario.settingsFile = calmSettings;
    PluginRun run(scenario);
    run.runUntil(1100);
    const auto positions = run.natives(native_hash::getEntityPosition);
    // One query although two passes run: the pass at 1056 sets timer A to 0, so the one at 1089
    // reads too little to aim again and asks for no position.
    ASSERT_EQ(positions.size(), 1u);
    // -7 in 32 bits is 0xFFFFFFF9. The upper half of the slot must stay zero; sign extension would
    // give 0xFFFFFFFFFFFFFFF9 and fail here.
    EXPECT_EQ(positions[0].arguments, (std::vector<std::uint64_t>{0xFFFFFFF9, 1, 0}));
    // The wind points from the target (north) toward the player: a heading of 180.
    EXPECT_EQ(floatArgument(run.natives(native_hash::setWindDirection).at(0)), 180.0f);
}

TEST(ControllerStartupTest, EnabledOffEndsTheScriptAfterTheSettingsWithTheWindAtTwo) {
    Scenario scenario = standingScenario();
    scenario.settingsFile = "Enabled=0\n";
    PluginRun run(scenario);
    run.runUntil(10'000);

    EXPECT_EQ(PluginRun::host().scriptState(), tolvane::sim::ScriptState::Finished);
    // The single speed is the one set at start-up before the second wait, so no pass has touched
    // the wind.
    EXPECT_EQ(run.speedsSet(), std::vector<float>{2.0f});
    EXPECT_TRUE(run.natives(native_hash::isTargetPointSet).empty());
    EXPECT_EQ(run.calls().back().kind, HookCallKind::GameCall); // no wait after the settings
    // The handler does not depend on the script: it stays registered after the script function has
    // returned, until the plugin is detached.
    EXPECT_TRUE(PluginRun::host().hasKeyboardHandler());
}

TEST(ControllerStartupTest, ReaimsOnlyWhenTimerAReadsMoreThanTheReaimInterval) {
    Scenario scenario = standingScenario();
    scenario.frameLength = 1; // a pass every millisecond
    scenario.settingsFile = calmSettings;
    PluginRun run(scenario);
    run.runUntil(3'000);

    // Each pass reads timer A; a pass that reads the interval itself leaves the wind, one that
    // reads a millisecond more re-aims and sets timer A to 0.
    std::vector<Millis> reaims;
    bool intervalRead = false;
    for (const CallRecord& read : run.natives(native_hash::readTimerA)) {
        const auto value = static_cast<std::int32_t>(read.served[0]);
        const auto aimed = run.natives(native_hash::setWindDirection, read.at, read.at + 1);
        const auto zeroed = run.natives(native_hash::setTimerA, read.at, read.at + 1);
        ASSERT_EQ(aimed.size(), value > reaimAfterMilliseconds ? 1u : 0u)
            << "timer A read " << value;
        ASSERT_EQ(zeroed.size(), aimed.size());
        if (value > reaimAfterMilliseconds) {
            reaims.push_back(read.at);
        }
        intervalRead = intervalRead || value == reaimAfterMilliseconds;
    }
    EXPECT_TRUE(intervalRead);
    // The first pass, right after the start-up's two waits, re-aims; then every interval and a
    // millisecond (with 500: at 1000, 1501, 2002 and 2503).
    std::vector<Millis> expected;
    for (Millis at = 2 * Millis{startupWait}; at < 3'000; at += reaimAfterMilliseconds + 1) {
        expected.push_back(at);
    }
    EXPECT_EQ(reaims, expected);
}
