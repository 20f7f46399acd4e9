// What the library does on load and unload, and the keyboard handler at work in the host.
#include "KeyStatePrinter.h"
#include "KeyboardHandler.h"
#include "PluginRun.h"

#include <gtest/gtest.h>

using namespace controller_test;

namespace {

// Picks by exclusion: whatever is neither a native call nor a wait is kept, in trace order.
// Unregistrations are therefore included, and an unexpected extra one shows up in the count.
std::vector<CallRecord> registrations(const PluginRun& run) {
    std::vector<CallRecord> found;
    for (const CallRecord& entry : run.calls()) {
        if (entry.kind != HookCallKind::GameCall && entry.kind != HookCallKind::ScriptWait) {
            found.push_back(entry);
        }
    }
    return found;
}

} // namespace

TEST(PluginLifecycleTest, LoadRegistersScriptThenHandlerAndUnloadRemovesThemInTheSameOrder) {
    Scenario scenario = standingScenario();
    scenario.settingsFile = calmSettings;
    PluginRun run(scenario);
    run.runUntil(5'000);
    // Unloading explicitly lets the test read the trace afterwards. The destructor's own unload
    // then does nothing, because PluginRun remembers that it has already detached.
    run.unload();

    const auto module = reinterpret_cast<std::uintptr_t>(PluginRun::module());
    const auto handler = reinterpret_cast<std::uintptr_t>(&tolvane::KeyboardHandler);
    const std::vector<CallRecord> calls = registrations(run);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, HookCallKind::ScriptRegister);
    EXPECT_EQ(calls[0].value, module);
    EXPECT_EQ(calls[1].kind, HookCallKind::KeyboardHandlerRegister);
    EXPECT_EQ(calls[1].value, handler);
    EXPECT_EQ(calls[2].kind, HookCallKind::ScriptUnregister);
    EXPECT_EQ(calls[2].value, module);
    EXPECT_EQ(calls[3].kind, HookCallKind::KeyboardHandlerUnregister);
    EXPECT_EQ(calls[3].value, handler);
    EXPECT_EQ(PluginRun::host().scriptState(), tolvane::sim::ScriptState::Unregistered);
    EXPECT_FALSE(PluginRun::host().hasKeyboardHandler());
    EXPECT_TRUE(PluginRun::host().errors().empty());
}

TEST(PluginLifecycleTest, WithTheScriptEndedKeysAreStillRecordedAndUnloadRemovesBoth) {
    // The table is global and outlives a run, so it is emptied first; otherwise keys recorded by
    // an earlier test could break the check that all other entries are untouched.
    tolvane::KeyStateTable = {};
    Scenario scenario = standingScenario();
    scenario.settingsFile = "Enabled=0\n";
    // Two events: key 0x41, which must be recorded, and key 255, which must leave no mark in the
    // table. The script has already ended when they arrive.
    scenario.keyEvents = {{2'000, 0x41, 1, 0x1E, 0, 0, 1, 0}, {3'000, 255, 1, 0, 0, 1, 1, 1}};
    PluginRun run(scenario);
    run.runUntil(4'000);
    ASSERT_EQ(PluginRun::host().scriptState(), tolvane::sim::ScriptState::Finished);

    // Delivered on the frame at 2013; the tick count of the simulation is an hour plus that.
    const tolvane::KeyState& a = tolvane::KeyStateTable[0x41];
    // The event is due at 2000, and the first frame at or after that is 61 * 33 = 2013. The entry
    // carries the time of delivery, not the time in the scenario.
    EXPECT_EQ(a.time, 3'600'000u + 2'013u);
    EXPECT_EQ(a.wasDownBefore, 1);
    for (std::size_t key = 0; key < tolvane::keyStateCount; ++key) {
        if (key != 0x41) {
            ASSERT_EQ(tolvane::KeyStateTable[key], tolvane::KeyState{}) << key;
        }
    }

    run.unload();
    // Unloading must also take a script that has already finished out of the host, moving it from
    // Finished to Unregistered.
    EXPECT_EQ(PluginRun::host().scriptState(), tolvane::sim::ScriptState::Unregistered);
    EXPECT_FALSE(PluginRun::host().hasKeyboardHandler());
    EXPECT_TRUE(PluginRun::host().errors().empty());
}

TEST(PluginLifecycleTest, UnloadingWhileTheScriptWaitsInARampIsClean) {
    PluginRun run(standingScenario());
    // The ramp runs from 1056 to 19008 with a step every 132 ms. Step 68 falls at 1056 + 67 * 132
    // = 9900 and the next is due at 10032, so at 10000 the script is suspended in a wait.
    run.runUntil(10'000); // inside the activation ramp, between two steps
    ASSERT_EQ(PluginRun::host().scriptState(), tolvane::sim::ScriptState::Waiting);
    run.unload();
    // Counted after the unload, because unregistering adds calls of its own to the trace.
    const std::size_t callsAtUnload = run.calls().size();
    run.runUntil(20'000);
    EXPECT_EQ(run.calls().size(), callsAtUnload); // the script never runs again
    EXPECT_TRUE(PluginRun::host().errors().empty());
}
