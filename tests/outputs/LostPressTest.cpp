// A press on the frame on which a ramp's last wait ends, judged against a real run: the pass the
// ramp held goes on to its end on that frame, so no pass polls the control there (the calls
// show it), and the press is lost because a ramp held the pass; one frame later it is seen.
#include "GameEvents.h"
#include "NativeHashes.h"
#include "PluginActivity.h"
#include "ScratchDirectory.h"
#include "SimRun.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace tolvane::outputs;
using namespace tolvane::run;
using tolvane::sim::Millis;

namespace {

// The frames on which the plugin polled the reveal-HUD control.
class PollReader : public RunReader {
  public:
    void read(const tolvane::sim::CallRecord& call) override {
        if (call.kind == tolvane::sim::HookCallKind::GameCall &&
            call.value == tolvane::native_hash::isControlJustPressed) {
            polls.insert(call.at);
        }
    }
    std::set<Millis> polls;
};

struct PressRun {
    PluginActivity activity;
    std::vector<GameEvent> events;
    std::set<Millis> polls;
};

PressRun runWithPresses(std::vector<Millis> presses) {
    const ScratchDirectory scratch;
    tolvane::sim::Scenario scenario;
    scenario.duration = 30'000;
    scenario.route = {{0.0, 0.0}};
    scenario.targets = {{0, std::nullopt, {300.0, 400.0}}};
    scenario.revealHudPresses = std::move(presses);
    ActivityReader passes;
    PollReader polls;
    RunPlan plan;
    plan.readers = {&passes, &polls};
    const RunRecord record = runPlugin(scenario, plan, *linkedPlugin(), "run");
    PressRun run{passes.finish(record.endedAt), {}, polls.polls};
    run.events = gameEvents(*record.world, run.activity, record.end);
    return run;
}

TEST(LostPress, OnTheFrameARampsLastWaitEndsIsHeldByTheRamp) {
    const PressRun quiet = runWithPresses({});
    ASSERT_FALSE(quiet.activity.ramps.empty());
    const RampSpan& ramp = quiet.activity.ramps.front();
    const Millis lastWaitEnds = ramp.when.to;
    const Millis frame = 33; // the scenario's frames
    ASSERT_FALSE(quiet.polls.contains(lastWaitEnds)) << "the ramp's pass polls on its last frame";
    ASSERT_TRUE(quiet.polls.contains(lastWaitEnds + frame)) << "the next pass polls";

    const PressRun pressed =
        runWithPresses({lastWaitEnds - frame, lastWaitEnds, lastWaitEnds + frame});
    ASSERT_EQ(pressed.events.size(), 4u); // the target set, then the three presses
    const GameEvent& during = pressed.events[1];
    const GameEvent& onLast = pressed.events[2];
    const GameEvent& after = pressed.events[3];
    EXPECT_EQ(during.uptake, Uptake::Lost);
    EXPECT_EQ(during.why, "a ramp held the pass");
    EXPECT_EQ(onLast.at, lastWaitEnds);
    EXPECT_EQ(onLast.uptake, Uptake::Lost);
    EXPECT_EQ(onLast.why, "a ramp held the pass");
    EXPECT_EQ(after.uptake, Uptake::Seen) << after.why;
    EXPECT_TRUE(pressed.polls.contains(lastWaitEnds + frame));
}

} // namespace
