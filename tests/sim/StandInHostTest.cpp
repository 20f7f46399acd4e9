// The stand-in hook: scripts run in their own context on the virtual clock, waits resume on the
// right frame, every hook call goes to the readers attached, and misuse is recorded rather than
// fatal.
#include "StandInHost.h"
#include "GameOps.h"
#include "NativeHashes.h"
#include "ScriptHook.h"
#include "SimPrinters.h"
#include "TraceRecorder.h"

#include <gtest/gtest.h>

#include <bit>

#include <stdexcept>
#include <string>
#include <vector>

using namespace tolvane::sim;
namespace hash = tolvane::native_hash;

namespace {

// An arbitrary non-null handle for identity only: the tests compare it and look for its value,
// 0x1000, in the trace, but never read through it.
const hook::ModuleHandle testModule = reinterpret_cast<hook::ModuleHandle>(std::uintptr_t{0x1000});

// What the test scripts report back; scripts are plain functions, so this is shared.
struct Report {
    std::vector<Millis> times;
    std::vector<std::string> messages;
    // The one input in here: a test sets it before the frames run, and waitOnceScript reads it as
    // the length of its wait.
    hook::Dword waitMilliseconds = 0;
    int passes = 0;
};
// Replaced by a fresh Report in each start(), so whatever a test hands its script through it must
// be set after the last start().
Report report;

// Reads the clock of the one shared host, so a plain function with no fixture at hand can stamp
// what it reports.
Millis hostNow() {
    return StandInHost::instance().now();
}

// Sets no faults, key events or presses, so a test adds just the ones it is about. The wind speed
// of 4.0 is what ProtocolViolationTest reads back after each misuse. The frame length is left at
// its default, which the expected times show to be 33 ms.
Scenario quietScenario() {
    Scenario scenario;
    scenario.duration = 10'000;
    scenario.windSpeed = 4.0f;
    scenario.route = {{0, 0}};
    return scenario;
}

// Gives each test a new world and an empty trace on the one StandInHost that all tests share. A
// test that needs another scenario calls start() again, which discards what SetUp built. Scripts
// and handlers are registered by the tests afterwards, since the reset inside start() drops a
// waiting script.
class StandInHostTest : public ::testing::Test {
  protected:
    void SetUp() override { start(quietScenario()); }
    // The host outlives the fixture, so it has to let go of the world and the recorder before
    // these members are destroyed.
    void TearDown() override { host().reset(nullptr); }

    // The order matters: reset lets go of every reader, so the recorder can be attached only after
    // it. Attaching it before the test registers a script makes the registration entry 0 of the
    // trace, and the indexes in the tests count on that.
    void start(Scenario scenario) {
        world = std::make_unique<GameWorld>(std::move(scenario));
        host().reset(world.get());
        recorder.clear();
        host().addReader(recorder);
        report = Report{};
    }
    static StandInHost& host() { return StandInHost::instance(); }
    const std::vector<CallRecord>& trace() const { return recorder.calls(); }
    // Copies just the texts, in the order the host recorded them, so that a test can compare the
    // whole list at once and so also prove that nothing else was recorded.
    std::vector<std::string> errorMessages() const {
        std::vector<std::string> messages;
        for (const HostError& error : host().errors()) {
            messages.push_back(error.message);
        }
        return messages;
    }

    // The fixture owns the world; the host gets only a plain pointer to it.
    std::unique_ptr<GameWorld> world;
    TraceRecorder recorder;
};

// Records the time, waits report.waitMilliseconds, records the time again, returns.
void waitOnceScript() {
    report.times.push_back(hostNow());
    scriptWait(report.waitMilliseconds);
    report.times.push_back(hostNow());
}

// Counts passes, one per frame, for ever.
void passLoopScript() {
    for (;;) {
        ++report.passes;
        report.times.push_back(hostNow());
        scriptWait(0);
    }
}

// A frame serves the script at the current time and then moves the clock on. The first runFrame
// therefore runs the script at 0 up to its wait, and the second resumes it at 33, where it
// returns. The state is Waiting from registration on, before any line of the script has run.
TEST_F(StandInHostTest, ScriptStartsOnTheFirstFrameAndFinishesWhenItReturns) {
    EXPECT_EQ(host().scriptState(), ScriptState::None);
    scriptRegister(testModule, &waitOnceScript);
    EXPECT_EQ(host().scriptState(), ScriptState::Waiting);
    EXPECT_EQ(host().scriptModule(), testModule);
    host().runFrame();
    EXPECT_EQ(report.times, std::vector<Millis>{0});
    EXPECT_EQ(host().scriptState(), ScriptState::Waiting);
    host().runFrame();
    EXPECT_EQ(host().scriptState(), ScriptState::Finished);
    EXPECT_EQ(report.times, (std::vector<Millis>{0, 33}));
    EXPECT_TRUE(host().errors().empty());
}

// resumedAt is the first multiple of frameLength that is not below milliseconds, and at least one
// whole frame. For 100 ms with frames of 33 ms, 99 is too early, so it is 132.
struct WaitCase {
    hook::Dword milliseconds;
    Millis frameLength;
    Millis resumedAt;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter in
// readable form when a case fails.
void PrintTo(const WaitCase& wait, std::ostream* out) {
    *out << "wait " << wait.milliseconds << " ms, frames of " << wait.frameLength << " ms";
}

class WaitRuleTest : public StandInHostTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitRuleTest, ResumedOnTheFirstFrameAtLeastThatLateAndNeverTheSame) {
    Scenario scenario = quietScenario();
    scenario.frameLength = GetParam().frameLength;
    // SetUp has already started the default frame length, so this starts over with the case's own.
    // It also clears the report, which is why the wait is set below it.
    start(scenario);
    report.waitMilliseconds = GetParam().milliseconds;
    scriptRegister(testModule, &waitOnceScript);
    host().runUntil(2'000);
    EXPECT_EQ(report.times, (std::vector<Millis>{0, GetParam().resumedAt}));
    EXPECT_EQ(host().scriptState(), ScriptState::Finished);
}

// The pairs sit on either side of a frame boundary: 33 ms is met exactly by the frame at 33, while
// 34 ms has to go on to 66. A wait of 0 still costs one frame, and 500 ms passes over 495 to end
// at 528.
INSTANTIATE_TEST_SUITE_P(Frames, WaitRuleTest,
                         ::testing::Values(WaitCase{0, 33, 33}, WaitCase{1, 33, 33},
                                           WaitCase{33, 33, 33}, WaitCase{34, 33, 66},
                                           WaitCase{100, 33, 132}, WaitCase{500, 33, 528},
                                           WaitCase{0, 50, 50}, WaitCase{100, 50, 100},
                                           WaitCase{101, 50, 150}));

TEST_F(StandInHostTest, WaitsFollowFramesWhoseLengthChanges) {
    Scenario scenario = quietScenario();
    scenario.frameLength = 250;
    // Each change gives a time and the frame length from then on: steps of 250 up to 500, steps of
    // 1 up to 503, then steps of 40. After 663 the clock stands at 703, past the end of 700, so no
    // further pass is seen.
    scenario.frameChanges = {{500, 1}, {503, 40}};
    start(scenario);
    scriptRegister(testModule, &passLoopScript);
    host().runUntil(700);
    EXPECT_EQ(report.times, (std::vector<Millis>{0, 250, 500, 501, 502, 503, 543, 583, 623, 663}));
}

// Asks the game for its wind speed for ever, never giving way.
void greedyScript() {
    for (;;) {
        // Counted before the call, so the pass whose call is cut off is counted as well.
        ++report.passes;
        tolvane::getWindSpeed();
    }
}

// The script is abandoned inside its first frame. The 51st call neither returns nor reaches the
// trace, hence 51 passes but 50 recorded calls. The other two frames still run, bringing the clock
// to 99, and add no second error.
TEST_F(StandInHostTest, WatchdogAbandonsAScriptThatNeverGivesWay) {
    host().limitGameCallsPerResume(50);
    scriptRegister(testModule, &greedyScript);
    host().runFrames(3);
    EXPECT_EQ(host().scriptState(), ScriptState::Abandoned);
    EXPECT_EQ(report.passes, 51);
    EXPECT_EQ(trace().size(), 51u); // the registration and the 50 calls allowed
    EXPECT_EQ(errorMessages(),
              std::vector<std::string>{"the script made more than 50 game calls without giving "
                                       "way; it is abandoned"});
    EXPECT_EQ(host().errors()[0].kind, HostErrorKind::Abandoned);
    EXPECT_EQ(host().now(), 99);
}

// Two game calls on every frame.
void twoCallsPerFrameScript() {
    for (;;) {
        ++report.passes;
        tolvane::getWindSpeed();
        tolvane::readTimerA();
        scriptWait(0);
    }
}

// Each frame makes exactly as many calls as the limit allows, 20 over the ten frames. A count that
// was not restarted at each resume would abandon the script on the second frame. It also shows
// that scriptWait is not counted as a game call.
TEST_F(StandInHostTest, WatchdogCountsFromEachResume) {
    host().limitGameCallsPerResume(2);
    scriptRegister(testModule, &twoCallsPerFrameScript);
    host().runFrames(10);
    EXPECT_TRUE(host().errors().empty());
    EXPECT_EQ(report.passes, 10);
    EXPECT_EQ(host().scriptState(), ScriptState::Waiting);
}

TEST_F(StandInHostTest, WaitZeroResumesEveryFrame) {
    scriptRegister(testModule, &passLoopScript);
    host().runFrames(5);
    EXPECT_EQ(report.times, (std::vector<Millis>{0, 33, 66, 99, 132}));
    // The last pass ran at 132; the clock then moved on by one more frame, to 5 * 33.
    EXPECT_EQ(host().now(), 165);
}

// Thirty frames reach only 990, so a thirty-first is run and the clock stops at 1023. A second
// call whose end has already been reached runs no frame at all.
TEST_F(StandInHostTest, RunUntilStopsAtTheFirstFrameAtOrAfterTheEnd) {
    host().runUntil(1'000);
    EXPECT_EQ(host().now(), 1'023);
    host().runUntil(1'023);
    EXPECT_EQ(host().now(), 1'023);
}

// Outside a script there are no frames to round to, so 100, 0 and 7 add up to exactly 107. The
// timers follow the same clock: set to 0 at 107, timer A reads 250 after the next wait.
TEST_F(StandInHostTest, WaitOutsideAScriptJustAdvancesTheClock) {
    scriptWait(100);
    scriptWait(0);
    scriptWait(7);
    EXPECT_EQ(host().now(), 107);
    EXPECT_TRUE(host().errors().empty());
    tolvane::setTimerA(0);
    scriptWait(250);
    EXPECT_EQ(tolvane::readTimerA(), 250);
}

// Waits inside and outside a script share one count: the script's 250 and the test's own 7 make
// two. The two frames end at 66, too early for the script to be resumed.
TEST_F(StandInHostTest, CountsTheWaitsAndKeepsTheLastOnesMilliseconds) {
    EXPECT_EQ(host().waits(), 0u);
    report.waitMilliseconds = 250;
    scriptRegister(testModule, &waitOnceScript);
    host().runFrames(2);
    scriptWait(7);
    EXPECT_EQ(host().waits(), 2u);
    EXPECT_EQ(host().lastWait(), 7u);
    host().reset(world.get());
    EXPECT_EQ(host().waits(), 0u);
}

// Sets timer B to 0, waits 100 ms and reads it: the virtual time between the frames.
void timerScript() {
    tolvane::setTimerB(0);
    scriptWait(100);
    report.times.push_back(tolvane::readTimerB());
    report.times.push_back(tolvane::readTimerA());
}

// The script starts at 99 and is due at 199. The frame at 198 is just too early, so it resumes at
// 231. Timer B, zeroed at 99, then reads 132, while timer A, never set, reads the full 231.
TEST_F(StandInHostTest, TimersCountVirtualMillisecondsAcrossWaits) {
    host().runFrames(3); // timer A has counted since time 0
    scriptRegister(testModule, &timerScript);
    host().runUntil(1'000);
    EXPECT_EQ(report.times, (std::vector<Millis>{132, 99 + 132}));
}

// Sets and reads the wind through the game operations, then waits once.
void windScript() {
    tolvane::setWindSpeed(2.0f);
    report.messages.push_back(std::to_string(tolvane::getWindSpeed()));
    // Called for its trace entry alone: the -1 must arrive as a 32-bit word with an empty upper
    // half, followed by the two further arguments that the wrapper adds.
    tolvane::getEntityPosition(-1);
    scriptWait(100);
}

// The script starts at 66, so its entries carry that time. The wait takes it to the frame at 198,
// where it returns; returning is no hook call, so the trace stays at five entries.
TEST_F(StandInHostTest, TraceRecordsEveryHookCallWithArgumentsAndServedSlots) {
    host().runFrames(2);
    scriptRegister(testModule, &windScript);
    host().runFrames(10);
    const std::vector<CallRecord>& trace = recorder.calls();
    ASSERT_EQ(trace.size(), 5u);
    EXPECT_EQ(trace[0].kind, HookCallKind::ScriptRegister);
    EXPECT_EQ(trace[0].at, 66);
    EXPECT_EQ(trace[0].value, 0x1000u);

    EXPECT_EQ(trace[1].kind, HookCallKind::GameCall);
    EXPECT_EQ(trace[1].at, 66);
    EXPECT_EQ(trace[1].value, hash::setWindSpeed);
    // 0x40000000 is the bit pattern of 2.0f, passed in the low half of a 64-bit word.
    EXPECT_EQ(trace[1].arguments, std::vector<std::uint64_t>{0x40000000});
    // A native that answers nothing leaves junk in all three slots, so a caller that reads a
    // result which is not there gets a conspicuous value instead of a plausible zero.
    EXPECT_EQ(trace[1].served, (Slots{junkSlot, junkSlot, junkSlot}));

    EXPECT_EQ(trace[2].value, hash::getWindSpeed);
    EXPECT_TRUE(trace[2].arguments.empty());
    // A 32-bit answer fills only the low half of its slot and the upper half holds junk, so a
    // reader of the slot has to take the low 32 bits alone.
    EXPECT_EQ(trace[2].served, (Slots{junkHigh | 0x40000000, junkSlot, junkSlot}));

    EXPECT_EQ(trace[3].value, hash::getEntityPosition);
    EXPECT_EQ(trace[3].arguments, (std::vector<std::uint64_t>{0xFFFFFFFF, 1, 0}));
    EXPECT_TRUE(trace[3].failure.empty());

    EXPECT_EQ(trace[4].kind, HookCallKind::ScriptWait);
    EXPECT_EQ(trace[4].value, 100u);
    EXPECT_EQ(report.messages, std::vector<std::string>{std::to_string(2.0f)});
    EXPECT_TRUE(host().errors().empty());
}

TEST_F(StandInHostTest, EachReaderGetsTheCallsFromItsAttachingUntilItsRemoval) {
    TraceRecorder late;
    scriptRegister(testModule, &windScript);
    host().addReader(late);
    host().runFrames(1);
    host().removeReader(recorder);
    host().runFrames(3);
    ASSERT_EQ(trace().size(), 5u); // the registration and the first frame's four calls
    ASSERT_EQ(late.calls().size(), 4u);
    for (std::size_t index = 0; index < late.calls().size(); ++index) {
        // The late reader missed the registration, so its entry 0 is entry 1 of the recorder that
        // was there from the start.
        EXPECT_EQ(late.calls()[index].value, trace()[index + 1].value) << index;
    }
    // The late reader is still attached here. The reset has to release it both for the check below
    // and because it is a local that ends with this test.
    host().reset(world.get());
    scriptRegister(testModule, &windScript);
    EXPECT_EQ(late.calls().size(), 4u) << "reset lets go of every reader";
}

// Pushes more arguments than any game function takes.
void overlongCallScript() {
    nativeInit(hash::setWindSpeed);
    // Pushes the words 0 to 9 where eight fit, so 8 and 9 are dropped and the last one kept is 7.
    // Since each word equals its position, the trace shows which were kept.
    for (std::uint64_t word = 0; word < ArgumentWords::capacity + 2; ++word) {
        nativePush64(word);
    }
    // The call still goes out with the eight words that were kept, and the game may throw on them.
    // Caught here, that does not turn into an escaped exception, which would add a third error to
    // the two expected.
    try {
        nativeCall();
    } catch (const std::exception&) {
        report.messages.emplace_back("the game refused the call");
    }
    scriptWait(0);
}

TEST_F(StandInHostTest, ArgumentsBeyondTheInlineWordsAreAMisuseAndDropped) {
    scriptRegister(testModule, &overlongCallScript);
    host().runFrames(1);
    ASSERT_EQ(trace().size(), 3u);
    EXPECT_EQ(trace()[1].arguments.size(), ArgumentWords::capacity);
    EXPECT_EQ(trace()[1].arguments.back(), ArgumentWords::capacity - 1);
    const std::vector<std::string> errors = errorMessages();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "nativePush64 of 0x0000000000000008 beyond 8 arguments is dropped");
    EXPECT_EQ(errors[1], "nativePush64 of 0x0000000000000009 beyond 8 arguments is dropped");
    EXPECT_EQ(host().errors()[1].kind, HostErrorKind::PushBeyondCapacity);
}

// Calls a native that may fail, catching what it throws, then again on the next frame.
void guardedScript() {
    for (int pass = 0; pass < 2; ++pass) {
        try {
            tolvane::getWindSpeed();
            report.messages.push_back("answered");
        } catch (const std::exception& failure) {
            report.messages.push_back(std::string("caught: ") + failure.what());
        }
        scriptWait(0);
    }
    try {
        // A hash that no native has: the call throws, and the message has to name the hash.
        nativeInit(0x1234);
        nativeCall();
    } catch (const std::runtime_error& failure) {
        report.messages.push_back(failure.what());
    }
}

// Each attempt has a frame of its own: the fault at 0, the answer at 33 and the unknown hash at
// 66, after which the script returns. A failed call must also leave no call open, or the
// scriptWait after the catch would be recorded as an error.
TEST_F(StandInHostTest, FaultingNativeThrowsIntoTheScriptsOwnCatch) {
    Scenario scenario = quietScenario();
    // The fault's time span leaves out its end: it covers the frame at 0 but no longer the one at
    // 33.
    scenario.faults = {{{0, 33}, hash::getWindSpeed, "wind gone"}};
    start(scenario);
    scriptRegister(testModule, &guardedScript);
    host().runFrames(4);
    ASSERT_EQ(report.messages.size(), 3u);
    EXPECT_EQ(report.messages[0], "caught: wind gone");
    EXPECT_EQ(report.messages[1], "answered");
    EXPECT_NE(report.messages[2].find("0x0000000000001234"), std::string::npos);
    EXPECT_EQ(host().scriptState(), ScriptState::Finished);
    EXPECT_TRUE(host().errors().empty());
    EXPECT_EQ(trace()[1].failure, "wind gone");
}

void escapingScript() {
    // Puts the throw on the second resume, so the error must carry 33, the time of that frame, and
    // not the time of the registration.
    scriptWait(0);
    throw std::runtime_error("out of the script");
}

// An escaped exception ends the script as Finished, not Abandoned. It stops at the host, so the
// remaining frame runs and a single error is kept.
TEST_F(StandInHostTest, ExceptionLeavingTheScriptIsAnErrorAndFinishesIt) {
    scriptRegister(testModule, &escapingScript);
    host().runFrames(3);
    EXPECT_EQ(host().scriptState(), ScriptState::Finished);
    EXPECT_EQ(errorMessages(),
              std::vector<std::string>{"the script let an exception escape: out of the script"});
    ASSERT_EQ(host().errors().size(), 1u);
    EXPECT_EQ(host().errors()[0].at, 33);
    EXPECT_EQ(host().errors()[0].kind, HostErrorKind::ExceptionEscaped);
}

struct ViolationCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and work through
    // the hook functions alone.
    void (*misuse)();
    HostErrorKind kind;
    // Only a part of the message has to match, so a case may leave out the rest of the text.
    const char* error;
};

void PrintTo(const ViolationCase& violation, std::ostream* out) {
    *out << violation.name;
}

class ProtocolViolationTest : public StandInHostTest,
                              public ::testing::WithParamInterface<ViolationCase> {};

// Each misuse runs outside a script and must leave exactly one error. The proper call at the end
// then has to get the scenario's 4.0 and add no error, which also proves that the misuse left no
// call open.
TEST_P(ProtocolViolationTest, IsRecordedAsAnErrorAndSurvived) {
    GetParam().misuse();
    const std::vector<std::string> messages = errorMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(host().errors()[0].kind, GetParam().kind) << messages[0];
    EXPECT_NE(messages[0].find(GetParam().error), std::string::npos) << messages[0];
    // The host still works for a proper call afterwards.
    EXPECT_EQ(tolvane::getWindSpeed(), 4.0f);
    EXPECT_EQ(host().errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Misuse, ProtocolViolationTest,
    ::testing::Values(
        ViolationCase{"pushWithoutInit", [] { nativePush64(5); }, HostErrorKind::PushWithoutInit,
                      "nativePush64 of 0x0000000000000005 without nativeInit"},
        ViolationCase{"callWithoutInit",
                      [] {
                          // Even a call that was never opened returns slots that can be read,
                          // filled with junk, so a caller that goes on to use the result does not
                          // crash.
                          const hook::Uint64* slots = nativeCall();
                          EXPECT_EQ(slots[2], junkSlot);
                      },
                      HostErrorKind::CallWithoutInit, "nativeCall without nativeInit"},
        ViolationCase{"initWhileOpen",
                      [] {
                          nativeInit(hash::getWindSpeed);
                          nativeInit(hash::readTimerA);
                          // Closes the call that is still open after the second nativeInit;
                          // otherwise the proper call made after the misuse would record another
                          // error.
                          nativeCall();
                      },
                      HostErrorKind::InitWithCallOpen,
                      "nativeInit of readTimerA (0x83666F9FB8FEBD4B) while the call to "
                      "getWindSpeed (0xFFB7E74E041150A4) is open"},
        ViolationCase{"waitWhileOpen",
                      [] {
                          nativeInit(hash::getWindSpeed);
                          scriptWait(0);
                          // The wait is reported but does not close the call: this nativeCall
                          // still finds it open, as it would otherwise add an error of its own.
                          nativeCall();
                      },
                      HostErrorKind::WaitWithCallOpen, "scriptWait while the call to getWindSpeed"},
        ViolationCase{"unregisterWithoutScript", [] { scriptUnregister(testModule); },
                      HostErrorKind::UnregisterWithoutScript,
                      "scriptUnregister without a registered script"},
        ViolationCase{"unregisterUnknownHandler",
                      [] {
                          // This lambda was never registered, so its address matches no handler.
                          keyboardHandlerUnregister([](hook::Dword, hook::Word, hook::Byte,
                                                       hook::Bool, hook::Bool, hook::Bool,
                                                       hook::Bool) {});
                      },
                      HostErrorKind::UnregisterUnknownHandler,
                      "keyboardHandlerUnregister of a handler that is not registered"}));

TEST_F(StandInHostTest, NativeCallWithoutWorldIsAnError) {
    host().reset(nullptr);
    // The comma operator guarantees that nativeInit runs before nativeCall, with the slots of the
    // latter as the result.
    const hook::Uint64* slots = (nativeInit(hash::getWindSpeed), nativeCall());
    EXPECT_EQ(slots[0], junkSlot);
    EXPECT_EQ(errorMessages(),
              std::vector<std::string>{"no game world answers getWindSpeed (0xFFB7E74E041150A4)"});
    EXPECT_EQ(host().errors()[0].kind, HostErrorKind::NoWorld);
}

// The script is suspended in its wait when it is dropped. Its three passes at 0, 33 and 66 stay
// the only ones, although five more frames run.
TEST_F(StandInHostTest, UnregisterWhileWaitingDropsTheScriptWithoutResumingIt) {
    scriptRegister(testModule, &passLoopScript);
    host().runFrames(3);
    EXPECT_EQ(report.passes, 3);
    scriptUnregister(testModule);
    EXPECT_EQ(host().scriptState(), ScriptState::Unregistered);
    host().runFrames(5);
    EXPECT_EQ(report.passes, 3);
    EXPECT_TRUE(host().errors().empty());
    EXPECT_EQ(trace().back().kind, HookCallKind::ScriptUnregister);
}

// A wrong handle is recorded and changes nothing: the registered script stays and keeps waiting.
TEST_F(StandInHostTest, UnregisterOfAnotherModuleIsAnError) {
    scriptRegister(testModule, &passLoopScript);
    scriptUnregister(reinterpret_cast<hook::ModuleHandle>(std::uintptr_t{0x2000}));
    EXPECT_EQ(host().scriptState(), ScriptState::Waiting);
    ASSERT_EQ(host().errors().size(), 1u);
    EXPECT_EQ(host().errors()[0].kind, HostErrorKind::UnregisterOtherModule);
}

void selfUnregisteringScript() {
    ++report.passes;
    scriptWait(0);
    ++report.passes;
    // Unregistering from inside does not stop the script at once: it returns here and the script
    // runs on to its next wait, from which it never comes back.
    scriptUnregister(testModule);
    scriptWait(0);
    ++report.passes; // never reached
}

TEST_F(StandInHostTest, ScriptThatUnregistersItselfIsNotResumed) {
    scriptRegister(testModule, &selfUnregisteringScript);
    host().runFrames(6);
    EXPECT_EQ(report.passes, 2);
    EXPECT_EQ(host().scriptState(), ScriptState::Unregistered);
    EXPECT_TRUE(host().errors().empty());
}

TEST_F(StandInHostTest, ResetDropsAWaitingScript) {
    scriptRegister(testModule, &passLoopScript);
    host().runFrames(2);
    host().reset(world.get());
    EXPECT_EQ(host().scriptState(), ScriptState::None);
    EXPECT_EQ(host().now(), 0);
    // Taken after the reset as the base for the two frames below. They must add nothing, as both
    // the script and the recorder's attachment are gone.
    const std::size_t callsBeforeReset = trace().size();
    host().runFrames(2);
    EXPECT_EQ(report.passes, 2);
    EXPECT_EQ(trace().size(), callsBeforeReset);
}

// Shared because a keyboard handler is a plain function. Unlike report, it is not cleared by
// start(), so each test that uses it clears it first.
std::vector<KeyEvent> receivedKeys;

void recordingHandler(hook::Dword key, hook::Word repeats, hook::Byte scanCode,
                      hook::Bool isExtended, hook::Bool isWithAlt, hook::Bool wasDownBefore,
                      hook::Bool isUpNow) {
    // Stamps the event with the time of delivery, not the scenario's time, so an event listed for
    // 50 shows up here as 66.
    receivedKeys.push_back(
        {hostNow(), key, repeats, scanCode, isExtended, isWithAlt, wasDownBefore, isUpNow});
}

TEST_F(StandInHostTest, ScenarioKeyEventsReachTheHandlerOnTheirFrame) {
    Scenario scenario = quietScenario();
    // The flags of the two events are opposite in every place, so a handler call that mixed up
    // their order would show.
    scenario.keyEvents = {{50, 0x41, 2, 30, 1, 0, 1, 0}, {66, 0xFF, 1, 3, 0, 1, 0, 1}};
    start(scenario);
    receivedKeys.clear();
    // Without a handler the key is refused. Delivering it by hand does not use up the scenario's
    // own copy, which still arrives on its frame below.
    EXPECT_FALSE(host().deliverKey(scenario.keyEvents[0]));
    keyboardHandlerRegister(&recordingHandler);
    EXPECT_TRUE(host().hasKeyboardHandler());
    host().runFrames(4);
    EXPECT_EQ(receivedKeys,
              (std::vector<KeyEvent>{{66, 0x41, 2, 30, 1, 0, 1, 0}, {66, 0xFF, 1, 3, 0, 1, 0, 1}}));
    keyboardHandlerUnregister(&recordingHandler);
    EXPECT_FALSE(host().hasKeyboardHandler());
    EXPECT_TRUE(host().errors().empty());
}

TEST_F(StandInHostTest, KeyEventsListedOutOfOrderArriveInTimeOrderEachOnce) {
    Scenario scenario = quietScenario();
    scenario.keyEvents = {{200, 0x43, 0, 0, 0, 0, 0, 0},
                          {66, 0x42, 0, 0, 0, 0, 0, 0},
                          {50, 0x41, 0, 0, 0, 0, 0, 0},
                          {66, 0x44, 0, 0, 0, 0, 0, 0}};
    start(scenario);
    receivedKeys.clear();
    keyboardHandlerRegister(&recordingHandler);
    // Runs on to the frame at 297, well past the last event, so that a second delivery of any
    // event would show up.
    host().runFrames(10);
    std::vector<std::pair<Millis, hook::Dword>> received;
    for (const KeyEvent& event : receivedKeys) {
        received.emplace_back(event.at, event.key);
    }
    // The frame at 66 gets the events at 50 and 66 (those at the same time as listed); the one
    // at 200 comes on the frame at 231.
    EXPECT_EQ(received, (std::vector<std::pair<Millis, hook::Dword>>{
                            {66, 0x41}, {66, 0x42}, {66, 0x44}, {231, 0x43}}));
    keyboardHandlerUnregister(&recordingHandler);
}

// Polls the reveal-HUD control once per frame, as the plugin does.
void pollingScript() {
    for (;;) {
        if (tolvane::isControlJustPressed(0, tolvane::hashName("INPUT_REVEAL_HUD"))) {
            report.times.push_back(hostNow());
        }
        // A press is visible on a single frame, so a longer wait could step over it.
        scriptWait(0);
    }
}

// Each press shows on the first frame not before it: 99 is too early for 100, so 132, and 990 is
// too early for 1000, so 1023.
TEST_F(StandInHostTest, PressIsSeenByTheScriptOnExactlyOneFrame) {
    Scenario scenario = quietScenario();
    scenario.revealHudPresses = {100, 1'000};
    start(scenario);
    scriptRegister(testModule, &pollingScript);
    host().runUntil(2'000);
    EXPECT_EQ(report.times, (std::vector<Millis>{132, 1'023}));
}

// A script that reads everything the world changes over a walk, for a whole run.
void walkingScript() {
    for (;;) {
        tolvane::playerCharacter = tolvane::getPlayerCharacter();
        if (tolvane::isTargetPointSet()) {
            const tolvane::NativeVector position = tolvane::getPlayerPosition();
            const tolvane::NativeVector target = tolvane::getTargetPoint();
            // Feeds the position back into a call's argument, so that any change in the walk also
            // changes the recorded trace.
            tolvane::setWindDirection(position.x - target.x);
        }
        tolvane::setWindSpeed(tolvane::isMissionActive() ? 1.0f : 0.0f);
        // Makes the timing depend on the world too: a pass on every frame while the radar is
        // hidden, otherwise about two a second.
        scriptWait(tolvane::isRadarHidden() ? 0 : 500);
    }
}

// FNV-1a over every word of the trace and of the world's state, sampled once a second.
class Digest {
  public:
    // Takes the bytes from the lowest up by shifting, not by reading memory, so the result does
    // not depend on the machine's byte order. The multiplication wraps at 64 bits, and the order
    // of the words counts.
    void add(std::uint64_t word) {
        for (int byte = 0; byte < 8; ++byte) {
            value_ = (value_ ^ ((word >> (8 * byte)) & 0xFF)) * 0x100000001B3;
        }
    }
    // Hashes the exact bit pattern, so even a difference in the last bit of a coordinate changes
    // the digest.
    void add(double number) { add(std::bit_cast<std::uint64_t>(number)); }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 0xCBF29CE484222325;
};

// The result depends on the order and the number of words added here, as well as on the scenario
// and the script, so a change to any of these also changes the constant expected in the last test.
std::uint64_t runDigest(const GameWorld& world, const std::vector<CallRecord>& trace) {
    Digest digest;
    for (const CallRecord& entry : trace) {
        digest.add(static_cast<std::uint64_t>(entry.at));
        digest.add(static_cast<std::uint64_t>(entry.kind));
        digest.add(entry.value);
        for (const std::uint64_t argument : entry.arguments) {
            digest.add(argument);
        }
        for (const hook::Uint64 slot : entry.served) {
            // Converted to exactly std::uint64_t, since another integer type could be ambiguous
            // between the two add overloads.
            digest.add(std::uint64_t{slot});
        }
    }
    // The world is asked for given times rather than for its present state, so this can be done
    // after the run has ended.
    for (Millis at = 0; at <= world.scenario().duration; at += 1'000) {
        digest.add(world.playerPosition(at).x);
        digest.add(world.playerPosition(at).y);
        // A missing bearing is hashed as -1, so each sample adds three numbers whether there is
        // one or not.
        digest.add(world.trueBearing(at).value_or(-1.0));
    }
    return digest.value();
}

TEST_F(StandInHostTest, TheDefaultWalkRunsToTheEndAndRepeatsExactly) {
    // Builds everything anew, so the second run inherits nothing from the first. It also replaces
    // the world and the trace, which is why the checks on the first run come before it.
    const auto run = [this] {
        start(defaultScenario());
        scriptRegister(testModule, &walkingScript);
        host().runUntil(world->scenario().duration);
        return runDigest(*world, trace());
    };
    const std::uint64_t first = run();
    // The script loops for ever, so Waiting at the end means that it was neither abandoned nor
    // ended by an exception.
    EXPECT_EQ(host().scriptState(), ScriptState::Waiting);
    EXPECT_TRUE(host().errors().empty());
    EXPECT_GT(trace().size(), 100'000u);
    EXPECT_EQ(world->playerPosition(host().now()), world->scenario().route.back());
    EXPECT_EQ(run(), first);
    // The same on every target: a change here means the simulation itself changed.
    EXPECT_EQ(first, 0x782E7D8601139456u);
}

} // namespace
