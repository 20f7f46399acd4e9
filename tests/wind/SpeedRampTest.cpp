// Speed ramps: fixed steps from the speed read once, a wait after every step, never past wanted.
#include "SpeedRamp.h"
#include "FakeHook.h"
#include "NativeHashes.h"

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

// Runs rampWindSpeed against a fake hook that answers the wind-speed read with a chosen start
// value, then inspects the recorded calls. The table checks step count, values and returned
// direction; the other tests check call order and the end of a ramp whose float stops changing.
// Recorded calls are shared state, so each ramp needs a reset and an answer first.
struct RampCase {
    float from;
    float to;
    std::size_t steps;
    float lastSet; // ignored when there are no steps
    // Also -1 when both speeds are equal, as 15 to 15 shows, so it does not prove that a step was
    // taken.
    std::int32_t direction;
};

} // namespace

TEST(SpeedRampTest, StepsWaitsAndLastValueByDistance) {
    // Only whole steps count: 14.3 to 70 is 55.7 / 0.5 = 111.4, so 111 steps end at 69.8, short of
    // 70.
    const RampCase cases[] = {
        {15, 70, 110, 70, +1},       {70, 15, 110, 15, -1},  {2, 70, 136, 70, +1},
        {14.3f, 70, 111, 69.8f, +1}, {14.5f, 15, 1, 15, +1}, {15.4f, 15, 0, 0, -1},
        {15, 15, 0, 0, -1},
    };
    for (const RampCase& item : cases) {
        SCOPED_TRACE(testing::Message() << item.from << " to " << item.to);
        fakehook::reset();
        fakehook::answer(native_hash::getWindSpeed, fakehook::floatSlots(item.from));

        EXPECT_EQ(rampWindSpeed(item.to, 0.5f, 100.0f), item.direction);

        EXPECT_EQ(fakehook::callsTo(native_hash::getWindSpeed).size(), 1u);
        const std::vector<float> speeds = fakehook::floatArguments(native_hash::setWindSpeed);
        ASSERT_EQ(speeds.size(), item.steps);
        EXPECT_EQ(fakehook::waits(), std::vector<std::uint32_t>(item.steps, 100u));
        // With no steps the vector is empty, and back() on it would be undefined.
        if (item.steps == 0) {
            continue;
        }
        EXPECT_NEAR(speeds.back(), item.lastSet, 1e-4);
        for (std::size_t i = 0; i < speeds.size(); ++i) {
            const float expected =
                item.from + static_cast<float>(item.direction) * 0.5f * static_cast<float>(i + 1);
            ASSERT_NEAR(speeds[i], expected, 1e-4) << "step " << i;
        }
    }
}

TEST(SpeedRampTest, EveryStepIsFollowedByItsWait) {
    fakehook::reset();
    fakehook::answer(native_hash::getWindSpeed, fakehook::floatSlots(10.0f));
    rampWindSpeed(11.0f, 0.5f, 250.9f);

    std::vector<fakehook::CallKind> kinds;
    std::vector<std::uint64_t> waits;
    for (const fakehook::HookCall& call : fakehook::hookCalls()) {
        if (call.kind == fakehook::CallKind::ScriptWait) {
            waits.push_back(call.value);
        }
        if (call.kind == fakehook::CallKind::NativeCall ||
            call.kind == fakehook::CallKind::ScriptWait) {
            kinds.push_back(call.kind);
        }
    }
    using fakehook::CallKind;
    // The read comes first, then a set and a wait for 10.5 and again for 11.
    EXPECT_EQ(kinds, (std::vector<CallKind>{CallKind::NativeCall, CallKind::NativeCall,
                                            CallKind::ScriptWait, CallKind::NativeCall,
                                            CallKind::ScriptWait}));
    EXPECT_EQ(waits, (std::vector<std::uint64_t>{250, 250})); // the delay is truncated
}

TEST(SpeedRampTest, StopsWhereAHalfStepNoLongerMovesAFloat) {
    // Half steps vanish at 2^23 = 8388608: a ramp toward a huge speed must still end.
    fakehook::reset();
    fakehook::answer(native_hash::getWindSpeed, fakehook::floatSlots(8'388'600.0f));
    EXPECT_EQ(rampWindSpeed(2'147'483'647.0f, 0.5f, 100.0f), 1);
    const std::vector<float> speeds = fakehook::floatArguments(native_hash::setWindSpeed);
    // From 8388600, 16 half steps reach 8388608; adding another 0.5 rounds back to the same float.
    ASSERT_EQ(speeds.size(), 16u);
    EXPECT_EQ(speeds.back(), 8'388'608.0f);
    EXPECT_EQ(fakehook::waits().size(), 16u);
}
