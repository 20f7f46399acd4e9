// The activity read from hook calls made by hand, pass by pass, as the reader takes them one at
// a time.
#include "NativeHashes.h"
#include "PluginActivity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace tolvane::outputs;
using namespace tolvane::run;
using tolvane::sim::CallRecord;
using tolvane::sim::HookCallKind;
namespace hash = tolvane::native_hash;

namespace {

std::uint64_t floatWord(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// A game call at `at` that answered `result` in its first slot.
CallRecord call(Millis at, std::uint64_t function, std::uint64_t result = 0) {
    CallRecord made;
    made.at = at;
    made.kind = HookCallKind::GameCall;
    made.value = function;
    made.served[0] = result;
    return made;
}

CallRecord setSpeed(Millis at, float speed) {
    CallRecord made = call(at, hash::setWindSpeed);
    made.arguments.push_back(floatWord(speed));
    return made;
}

CallRecord failed(Millis at, std::uint64_t function) {
    CallRecord made = call(at, function);
    made.failure = "planted";
    return made;
}

CallRecord wait(Millis at, std::uint64_t milliseconds) {
    CallRecord made;
    made.at = at;
    made.kind = HookCallKind::ScriptWait;
    made.value = milliseconds;
    return made;
}

// The calls of a pass that found the gates open (`active`) or shut, ending in its wait.
std::vector<CallRecord> pass(Millis at, bool active) {
    std::vector<CallRecord> calls{call(at, hash::isTargetPointSet, active ? 1 : 0)};
    if (active) {
        calls.push_back(call(at, hash::readTimerA, 600));
    }
    calls.push_back(wait(at, 0));
    return calls;
}

std::vector<CallRecord> joined(std::initializer_list<std::vector<CallRecord>> parts) {
    std::vector<CallRecord> calls;
    for (const auto& part : parts) {
        calls.insert(calls.end(), part.begin(), part.end());
    }
    return calls;
}

std::vector<EventKind> kinds(const PluginActivity& activity) {
    std::vector<EventKind> found;
    for (const Event& event : activity.events) {
        found.push_back(event.kind);
    }
    return found;
}

TEST(ActivityReader, ActiveFromThePassThatReadTimerAToThePassThatDidNot) {
    const PluginActivity activity = readActivity(
        joined({pass(100, false), pass(200, true), pass(300, true), pass(400, false)}), 1000);
    EXPECT_EQ(activity.active, (std::vector<Period>{{200, 400}}));
    EXPECT_EQ(kinds(activity), (std::vector{EventKind::Activated, EventKind::Deactivated}));
}

TEST(ActivityReader, AFailedCallKeepsThePluginAsItWas) {
    const PluginActivity activity =
        readActivity(joined({pass(100, true),
                             {call(200, hash::isTargetPointSet, 1), failed(200, hash::readTimerA),
                              wait(200, 0)}}),
                     1000);
    EXPECT_EQ(activity.active, (std::vector<Period>{{100, 1000}}));
    EXPECT_EQ(kinds(activity), (std::vector{EventKind::Activated, EventKind::CallFailed}));
    EXPECT_EQ(activity.events[1].detail.find("game call readTimerA"), 0u)
        << activity.events[1].detail;
}

// A ramp toward the hint speed while a hint runs, then the clocks restarted after it.
TEST(ActivityReader, ARampRunsFromItsFirstStepToTheCallAfterItsLastWait) {
    const PluginActivity activity =
        readActivity(joined({pass(100, true),
                             {call(200, hash::isTargetPointSet, 1), call(200, hash::readTimerA),
                              call(200, hash::isControlJustPressed, 0), call(200, hash::readTimerB),
                              call(200, hash::getWindSpeed, floatWord(14.0f)), setSpeed(200, 14.5f),
                              wait(200, 100), setSpeed(300, 15.0f), wait(300, 100),
                              call(420, hash::setTimerB), wait(500, 0)}}),
                     1000);
    ASSERT_EQ(activity.ramps.size(), 1u);
    EXPECT_EQ(activity.ramps[0], (RampSpan{{200, 420}, 14.0f, 15.0f, 2, RampGoal::Hint}));
    EXPECT_EQ(activity.speeds, (std::vector<ValueChange>{{200, 14.5f}, {300, 15.0f}}));
    // The timer set after the ramp restarts the clocks: the hint does not end there.
    EXPECT_EQ(activity.hints, (std::vector<HintSpan>{{{200, 1000}, HintCause::Activation, 0}}));
}

TEST(ActivityReader, AHintStartsOnAPressAndEndsWhenTimerBIsReset) {
    const PluginActivity activity = readActivity(
        joined({pass(100, true),
                {call(200, hash::isTargetPointSet, 1), call(200, hash::readTimerA),
                 call(200, hash::isControlJustPressed, 1), call(200, hash::setTimerB),
                 call(200, hash::readTimerB), wait(200, 0)},
                {call(300, hash::isTargetPointSet, 1), call(300, hash::readTimerA),
                 call(300, hash::readTimerB), call(300, hash::setTimerB), wait(330, 0)}}),
        1000);
    ASSERT_EQ(activity.hints.size(), 1u);
    EXPECT_EQ(activity.hints[0], (HintSpan{{200, 330}, HintCause::Press, 0}));
    EXPECT_EQ(kinds(activity), (std::vector{EventKind::Activated, EventKind::RevealPressed,
                                            EventKind::HintStarted, EventKind::HintEnded}));
    EXPECT_EQ(activity.events[2].detail, "hint starts (reveal-HUD press)");
}

// The reader keeps no call: what it has read must be the same whether it is handed a kept
// trace or the calls one at a time, and finishing starts it over.
TEST(ActivityReader, ReadsCallByCallAndStartsOverWhenFinished) {
    const std::vector<CallRecord> calls =
        joined({pass(100, true), pass(200, true), pass(300, false)});
    ActivityReader reader;
    for (const CallRecord& call : calls) {
        reader.read(call);
    }
    const PluginActivity first = reader.finish(500);
    EXPECT_EQ(first, readActivity(calls, 500));
    EXPECT_EQ(reader.finish(500), PluginActivity{});
}

} // namespace

// A ramp whose pass never reached its closing wait was cut off, by the unload, by the script's
// end or by the end of the run, and says so instead of claiming to end at its last speed.
TEST(ActivityReader, ARampCutOffSaysByWhat) {
    CallRecord unload;
    unload.at = 400;
    unload.kind = HookCallKind::ScriptUnregister;
    const std::vector<CallRecord> rampUnderWay{call(200, hash::isTargetPointSet, 1),
                                               call(200, hash::readTimerA),
                                               call(200, hash::isControlJustPressed, 0),
                                               call(200, hash::readTimerB),
                                               call(200, hash::getWindSpeed, floatWord(2.0f)),
                                               setSpeed(200, 2.5f),
                                               wait(200, 100),
                                               setSpeed(300, 3.0f),
                                               wait(300, 100)};
    struct Case {
        std::vector<CallRecord> calls;
        std::optional<ScriptEnd> scriptEnd;
        std::string ending;
    };
    const Case cases[] = {
        {joined({pass(100, true), rampUnderWay}),
         {},
         "ramp cut off by the end of the run at speed 3.000, short of the hint speed"},
        {joined({pass(100, true), rampUnderWay, {unload}}),
         {},
         "ramp cut off by the unload at speed 3.000, short of the hint speed"},
        {joined({pass(100, true), rampUnderWay}),
         ScriptEnd{400, ScriptEndCause::Abandoned, "abandoned"},
         "ramp cut off by the script's end at speed 3.000, short of the hint speed"},
    };
    for (const Case& item : cases) {
        ActivityReader reader;
        for (const CallRecord& made : item.calls) {
            reader.read(made);
        }
        if (item.scriptEnd) {
            reader.endScript(*item.scriptEnd);
        }
        const PluginActivity activity = reader.finish(1000);
        ASSERT_EQ(activity.ramps.size(), 1u) << item.ending;
        EXPECT_TRUE(activity.ramps[0].cutOff) << item.ending;
        EXPECT_EQ(activity.ramps[0].toSpeed, 3.0f);
        const auto ended =
            std::find_if(activity.events.begin(), activity.events.end(),
                         [](const Event& event) { return event.kind == EventKind::RampEnded; });
        ASSERT_NE(ended, activity.events.end()) << item.ending;
        EXPECT_EQ(ended->detail, item.ending);
    }
    // A ramp whose pass went on to its closing wait was not cut off.
    const PluginActivity finished =
        readActivity(joined({pass(100, true), rampUnderWay, {wait(500, 0)}}), 1000);
    ASSERT_EQ(finished.ramps.size(), 1u);
    EXPECT_FALSE(finished.ramps[0].cutOff);
}

// The script's end ends what the plugin had under way there, not at the end of the run: the
// plugin is not active, and no hint runs, once its script is gone.
TEST(ActivityReader, TheScriptsEndEndsTheActiveSpanAndTheHint) {
    ActivityReader reader;
    for (const CallRecord& made :
         joined({pass(100, true),
                 {call(200, hash::isTargetPointSet, 1), call(200, hash::readTimerA),
                  call(200, hash::isControlJustPressed, 1), call(200, hash::setTimerB),
                  call(200, hash::readTimerB), wait(200, 0)},
                 {failed(300, hash::getPlayerCharacter)}})) {
        reader.read(made);
    }
    const ScriptEnd end{300, ScriptEndCause::ExceptionEscaped,
                        "the script let an exception escape: planted"};
    reader.endScript(end);
    const PluginActivity activity = reader.finish(1000);
    EXPECT_EQ(activity.active, (std::vector<Period>{{100, 300}}));
    ASSERT_EQ(activity.hints.size(), 1u);
    EXPECT_EQ(activity.hints[0].when, (Period{200, 300}));
    EXPECT_EQ(activity.scriptEnd, end);
    EXPECT_EQ(activity.events.back(),
              (Event{300, EventKind::ScriptEnded,
                     "script ends: the script let an exception escape: planted"}));
}

// The game moved its wind between two sets of the same speed: the second set changed the wind
// again, so it is kept, and being no ramp, told as the plugin's own change.
TEST(ActivityReader, ASetThatRepeatsTheLastOneAfterTheGameMovedTheWindIsKept) {
    const auto activePass = [](Millis at, float read, float set) {
        return std::vector<CallRecord>{
            call(at, hash::isTargetPointSet, 1), call(at, hash::readTimerA),
            call(at, hash::getWindSpeed, floatWord(read)), setSpeed(at, set), wait(at, 0)};
    };
    const PluginActivity activity =
        readActivity(joined({activePass(100, 15.0f, 15.0f), activePass(200, 15.0f, 15.0f),
                             activePass(300, 16.5f, 15.0f), activePass(400, 15.0f, 15.0f)}),
                     1000);
    EXPECT_EQ(activity.speeds, (std::vector<ValueChange>{{100, 15.0f}, {300, 15.0f}}));
    const auto set =
        std::find_if(activity.events.begin(), activity.events.end(),
                     [](const Event& event) { return event.kind == EventKind::SpeedSet; });
    ASSERT_NE(set, activity.events.end());
    EXPECT_EQ(*set, (Event{300, EventKind::SpeedSet,
                           "sets the wind speed to 15.000 (the game's was 16.500)"}));
    EXPECT_EQ(std::count_if(activity.events.begin(), activity.events.end(),
                            [](const Event& event) { return event.kind == EventKind::SpeedSet; }),
              1);
}
