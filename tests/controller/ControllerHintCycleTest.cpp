// Hints: on activation, on the reveal-HUD control and on the automatic interval; ramps of 0.5
// every 100 ms for changes of more than 3; the clocks restarted after every ramp.
#include "PluginRun.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace controller_test;

namespace {

// One run of setWindSpeed calls each followed by a wait of 100: a ramp.
struct Ramp {
    float from; // the speed before the first step
    float to;   // the last speed set
    std::size_t steps;
    Millis start; // time of the first step
    Millis end;   // time the pass goes on after the last wait
};

// Reads the ramps out of the trace: maximal runs of setWindSpeed + scriptWait(100).
std::vector<Ramp> rampsOf(const PluginRun& run) {
    std::vector<Ramp> ramps;
    const std::vector<CallRecord> calls = run.calls();
    float lastSpeed = 2.0f;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const bool step = calls[i].kind == HookCallKind::GameCall &&
                          calls[i].value == native_hash::setWindSpeed && i + 1 < calls.size() &&
                          calls[i + 1].kind == HookCallKind::ScriptWait &&
                          calls[i + 1].value == 100;
        if (!step) {
            if (calls[i].kind == HookCallKind::GameCall &&
                calls[i].value == native_hash::setWindSpeed) {
                lastSpeed = floatArgument(calls[i]);
            }
            continue;
        }
        Ramp ramp{lastSpeed, 0.0f, 0, calls[i].at, 0};
        while (i + 1 < calls.size() && calls[i].value == native_hash::setWindSpeed &&
               calls[i + 1].kind == HookCallKind::ScriptWait && calls[i + 1].value == 100) {
            ramp.to = floatArgument(calls[i]);
            ++ramp.steps;
            i += 2;
        }
        ramp.end = i < calls.size() ? calls[i].at : INT64_MAX;
        lastSpeed = ramp.to;
        ramps.push_back(ramp);
        --i;
    }
    return ramps;
}

std::vector<Millis> timesOf(const std::vector<CallRecord>& entries) {
    std::vector<Millis> times;
    for (const CallRecord& entry : entries) {
        times.push_back(entry.at);
    }
    return times;
}

// Times at which timer B was set to 0 (hint start or end, or after a ramp).
std::vector<Millis> hintClockRestarts(const PluginRun& run) {
    return timesOf(run.natives(native_hash::setTimerB));
}

} // namespace

TEST(ControllerHintCycleTest, DefaultCycleFromActivationToTheNextAutomaticHint) {
    PluginRun run(standingScenario()); // no settings file: the defaults
    run.runUntil(120'000);

    const std::vector<Ramp> ramps = rampsOf(run);
    ASSERT_GE(ramps.size(), 3u);

    // Activation starts a hint: 2 to 70 in 136 steps of 0.5, one each 100 ms (132 ms in frames
    // of 33 ms), then the hint clocks restart.
    const Ramp& up = ramps[0];
    EXPECT_EQ(up.from, 2.0f);
    EXPECT_EQ(up.to, 70.0f);
    EXPECT_EQ(up.steps, 136u);
    EXPECT_EQ(up.start, 1056);
    EXPECT_EQ(up.end, 1056 + 136 * 132);
    const std::vector<float> upSpeeds = run.speedsSet(up.start, up.end);
    for (std::size_t i = 0; i < upSpeeds.size(); ++i) {
        ASSERT_EQ(upSpeeds[i], 2.0f + 0.5f * static_cast<float>(i + 1)) << i;
    }

    const std::vector<Millis> restarts = hintClockRestarts(run);
    ASSERT_GE(restarts.size(), 4u);
    EXPECT_EQ(restarts[0], up.end); // after the ramp

    // The hint holds 70 until a pass reads timer B above 5000; that pass still sets 70.
    const Millis hintEnd = restarts[1];
    EXPECT_GT(hintEnd - up.end, 5000);
    EXPECT_LE(hintEnd - up.end, 5000 + 33);
    const std::vector<float> held = run.speedsSet(up.end, hintEnd + 1);
    EXPECT_FALSE(held.empty());
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](float speed) { return speed == 70.0f; }));

    // The next pass ramps down to the normal speed of 15 and restarts the clocks after.
    const Ramp& down = ramps[1];
    EXPECT_EQ(down.from, 70.0f);
    EXPECT_EQ(down.to, 15.0f);
    EXPECT_EQ(down.steps, 110u);
    EXPECT_EQ(down.start, hintEnd + 33);
    EXPECT_EQ(restarts[2], down.end);

    // Forty whole seconds of the clock after that ramp, the automatic hint starts.
    const Millis automatic = restarts[3];
    EXPECT_GT(automatic - down.end, 39'000);
    EXPECT_LE(automatic - down.end, 40'000 + 33);
    EXPECT_EQ(ramps[2].start, automatic);
    EXPECT_EQ(ramps[2].from, 15.0f);
    EXPECT_EQ(ramps[2].to, 70.0f);
    const std::vector<float> between = run.speedsSet(down.end, automatic);
    EXPECT_TRUE(
        std::all_of(between.begin(), between.end(), [](float speed) { return speed == 15.0f; }));
}

TEST(ControllerHintCycleTest, APressDuringAHintRestartsItsDuration) {
    Scenario scenario = standingScenario();
    // The activation ramp (2 to 70) ends at 19008; the hint would end 5 s later.
    scenario.revealHudPresses = {22'000};
    PluginRun run(scenario);
    run.runUntil(40'000);

    const std::vector<CallRecord> presses = run.natives(native_hash::isControlJustPressed);
    const auto pressed = std::find_if(presses.begin(), presses.end(), [](const CallRecord& entry) {
        return static_cast<std::uint32_t>(entry.served[0]) != 0;
    });
    ASSERT_TRUE(pressed != presses.end()) << "no pass saw the press";
    const Millis pressAt = pressed->at;
    EXPECT_EQ(pressAt, 22'011); // the first frame at or after the press

    const std::vector<Millis> restarts = hintClockRestarts(run);
    ASSERT_GE(restarts.size(), 3u);
    EXPECT_EQ(restarts[1], pressAt); // the press restarts the hint's clocks; no ramp follows
    EXPECT_TRUE(run.speedsSet(pressAt, pressAt + 1) == std::vector<float>{70.0f});
    EXPECT_GT(restarts[2] - pressAt, 5000); // the hint ends 5 s after the press
    EXPECT_LE(restarts[2] - pressAt, 5033);
}

TEST(ControllerHintCycleTest, APressAtNormalSpeedRampsFirstAndCountsTheHintFromTheRampsEnd) {
    Scenario scenario = standingScenario();
    scenario.revealHudPresses = {70'000}; // between the ramp down and the automatic hint
    PluginRun run(scenario);
    run.runUntil(110'000);

    const std::vector<Ramp> ramps = rampsOf(run);
    ASSERT_GE(ramps.size(), 4u);
    const Ramp& pressRamp = ramps[2];
    EXPECT_EQ(pressRamp.from, 15.0f);
    EXPECT_EQ(pressRamp.to, 70.0f);
    EXPECT_GE(pressRamp.start, 70'000);
    EXPECT_LT(pressRamp.start, 70'033);

    const std::vector<Millis> restarts = hintClockRestarts(run);
    // Clocks: at the press, after the ramp, at the hint's end 5 s after the ramp.
    const auto afterRamp = std::find(restarts.begin(), restarts.end(), pressRamp.end);
    ASSERT_TRUE(afterRamp != restarts.end()) << "no hint clock restart at the ramp's end";
    ASSERT_TRUE(afterRamp + 1 != restarts.end())
        << "no hint clock restart after the one at the ramp's end";
    EXPECT_EQ(*(afterRamp - 1), pressRamp.start);
    EXPECT_GT(*(afterRamp + 1) - pressRamp.end, 5000);
    EXPECT_LE(*(afterRamp + 1) - pressRamp.end, 5033);
}

TEST(ControllerHintCycleTest, AnIntervalNotLongerThanTheDurationMakesTheHintEndless) {
    Scenario scenario = standingScenario();
    scenario.settingsFile = "AutomaticTriggersInterval=5\nHintDuration=5\n";
    PluginRun run(scenario);
    run.runUntil(180'000);

    const std::vector<Ramp> ramps = rampsOf(run);
    ASSERT_EQ(ramps.size(), 1u); // up to 70 and never down again
    const std::vector<float> speeds = run.speedsSet(ramps[0].end);
    EXPECT_TRUE(
        std::all_of(speeds.begin(), speeds.end(), [](float speed) { return speed == 70.0f; }));
    EXPECT_GT(hintClockRestarts(run).size(), 30u); // automatic starts every 5 s or less
}

TEST(ControllerHintCycleTest, AnIntervalOfZeroStartsAHintOnEveryPass) {
    Scenario scenario = standingScenario();
    scenario.settingsFile = "AutomaticTriggersInterval=0\nNormalWindSpeed=70\n";
    PluginRun run(scenario);
    run.runUntil(30'000);
    const std::vector<Ramp> ramps = rampsOf(run);
    ASSERT_EQ(ramps.size(), 1u);
    const std::size_t passes = run.natives(native_hash::isControlJustPressed, ramps[0].end).size();
    // Every pass: a hint start, no ramp, no hint end (timer B never passes 5000).
    EXPECT_EQ(run.natives(native_hash::setTimerB, ramps[0].end).size(), passes + 1);
}

TEST(ControllerHintCycleTest, HintWindOffKeepsTheNormalSpeedForever) {
    Scenario scenario = standingScenario();
    scenario.settingsFile = "EnalbeHintWind=0\n";
    scenario.revealHudPresses = {30'000, 60'000};
    PluginRun run(scenario);
    run.runUntil(120'000);

    const std::vector<Ramp> ramps = rampsOf(run);
    ASSERT_EQ(ramps.size(), 1u);
    EXPECT_EQ(ramps[0].to, 15.0f);
    EXPECT_EQ(ramps[0].steps, 26u);
    const std::vector<float> speeds = run.speedsSet();
    EXPECT_EQ(*std::max_element(speeds.begin(), speeds.end()), 15.0f);
    EXPECT_TRUE(run.natives(native_hash::readTimerB).empty());
    // Hint starts still restart the clocks: after the ramp, two presses, one automatic start.
    EXPECT_EQ(hintClockRestarts(run).size(), 4u);
}

TEST(ControllerHintCycleTest, ExactlyThreeApartIsSetDirectlyWithoutRestartingTheClocks) {
    Scenario scenario = standingScenario();
    scenario.settingsFile = "EnalbeHintWind=0\nNormalWindSpeed=5\n"; // 2.0 + 3.0
    PluginRun run(scenario);
    run.runUntil(5'000);

    EXPECT_TRUE(rampsOf(run).empty());
    EXPECT_EQ(run.speedsSet(1056, 1057), std::vector<float>{5.0f});
    EXPECT_TRUE(hintClockRestarts(run).empty());
}

TEST(ControllerHintCycleTest, EqualSpeedsNeverRampButHintsStillRestartTheClocks) {
    Scenario scenario = standingScenario();
    scenario.settingsFile = "NormalWindSpeed=4\nHintWindSpeed=4\n";
    PluginRun run(scenario);
    run.runUntil(60'000);

    EXPECT_TRUE(rampsOf(run).empty());
    const std::vector<Millis> restarts = hintClockRestarts(run);
    ASSERT_GE(restarts.size(), 2u);
    // Activation does not set timer B, which has run since the game began: the activation hint
    // ends on the first pass that reads it above 5000, then the automatic one follows.
    EXPECT_EQ(restarts[0], 5016);
    EXPECT_GT(restarts[1] - restarts[0], 39'000);
    EXPECT_LE(restarts[1] - restarts[0], 40'033);
}

TEST(ControllerHintCycleTest, AHugeDurationMeansAVeryLongHintNotAnOverflow) {
    Scenario scenario = standingScenario();
    scenario.settingsFile = "HintDuration=2147483647\n";
    PluginRun run(scenario);
    run.runUntil(60'000);
    // 2147483647 s in milliseconds does not fit 32 bits; the hint must simply go on.
    EXPECT_EQ(rampsOf(run).size(), 1u);
    EXPECT_EQ(run.speedsSet().back(), 70.0f);
}
