#include "PassRun.h"

#include "TraceRecorder.h"

#include "ControllerConstants.h"
#include "FloorScript.h"
#include "GameOps.h"
#include "PluginLifecycle.h"
#include "ScriptHook.h"

#include <algorithm>
#include <bit>

namespace tolvane::bench {

namespace {

using tolvane::sim::Millis;
using tolvane::sim::Scenario;
using tolvane::sim::StandInHost;

// Wind already at the wanted 2.0, no hint ever changing it, automatic hints never due: every
// pass of the plugin is free of ramps.
constexpr const char* rampFreeSettings =
    "EnalbeHintWind=0\nNormalWindSpeed=2\nAutomaticTriggersInterval=2147483647\n";

// With 1 ms frames, timer A set to 0 every so many frames (256 with the re-aim interval of 500)
// never reads more than the interval: no re-aim. With 1 s frames it reads 1000 on every pass: a
// re-aim on every pass.
constexpr Millis shortFrame = 1;
constexpr Millis longFrame = 1000;
constexpr int timerAResetFrames =
    static_cast<int>(std::bit_floor(static_cast<unsigned>(controller::reaimAfterMilliseconds)));
static_assert(longFrame > controller::reaimAfterMilliseconds);
// The start-up's two waits are over before this, each ending at most a frame after it asked;
// everything after it is steady.
constexpr Millis warmUp = 3000;
static_assert(warmUp > 2 * (controller::startupWait + longFrame - 1));

hook::ModuleHandle benchModule() {
    return reinterpret_cast<hook::ModuleHandle>(0x7FF6B0000000);
}

StandInHost& host() {
    return StandInHost::instance();
}

Scenario passScenario(PassKind kind) {
    Scenario scenario;
    scenario.duration = INT64_MAX / 2;
    scenario.frameLength = kind == PassKind::ActiveReaim ? longFrame : shortFrame;
    scenario.windSpeed = 2.0f;
    scenario.route = {{0.0, 0.0}};
    if (kind != PassKind::Inactive) {
        scenario.targets = {{0, std::nullopt, floorTarget}};
    }
    scenario.settingsFile = rampFreeSettings;
    return scenario;
}

} // namespace

PassRun::PassRun(PassKind kind, Driver driver)
    : world_(passScenario(kind)), driver_(driver),
      timerAResetInterval_(kind == PassKind::Active ? timerAResetFrames : 0) {
    scratch_.write("Tolvane.ini", *world_.scenario().settingsFile);
    host().reset(&world_);
    if (driver_ == Driver::Plugin) {
        tolvane::attachPlugin(benchModule());
    } else {
        startFloorScript(kind, benchModule());
    }
    const Millis frames = std::max<Millis>(5, warmUp / world_.frameLength());
    for (Millis frame = 0; frame < frames; ++frame) {
        runPass();
    }
}

PassRun::~PassRun() {
    if (driver_ == Driver::Plugin) {
        tolvane::detachPlugin(benchModule());
    } else {
        scriptUnregister(benchModule());
    }
    host().reset(nullptr);
}

void PassRun::runPass() {
    host().runFrame();
    if (timerAResetInterval_ != 0 && ++framesSinceReset_ == timerAResetInterval_) {
        framesSinceReset_ = 0;
        tolvane::setTimerA(0);
    }
}

PassCalls PassRun::tracePass() {
    tolvane::sim::TraceRecorder recorder;
    host().addReader(recorder);
    host().runFrame();
    host().removeReader(recorder);
    return recorder.take();
}

} // namespace tolvane::bench
