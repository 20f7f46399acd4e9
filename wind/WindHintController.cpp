#include "WindHintController.h"

#include "ControllerConstants.h"
#include "GameOps.h"
#include "Heading.h"
#include "LogFile.h"
#include "ScriptHook.h"
#include "SettingsLoader.h"
#include "SettingsStore.h"
#include "SpeedRamp.h"
#include "Stopwatch.h"

#include <cmath>
#include <cstdint>
#include <exception>

namespace tolvane {

namespace {

using namespace controller;

constexpr std::int32_t playerPad = 0;

struct ControllerState {
    bool active = false;
    bool hintActive = false;
    float startSpeed = 0.0f;
    Stopwatch& stopwatch;
};

// Timer B measures the running hint; the stopwatch counts toward the next automatic one.
void restartHintClocks(Stopwatch& stopwatch) {
    setTimerB(0);
    stopwatch.start();
}

// A target point is set, no mission runs (unless allowed) and the radar is hidden (unless that
// condition is switched off). Each setting is looked up only when its condition matters.
bool gatesPass() {
    if (!isTargetPointSet()) {
        return false;
    }
    if (isMissionActive() && !isSettingOn("AllowInMissions")) {
        return false;
    }
    if (!isRadarHidden() && isSettingOn("DisableWhenRadarIsVisible")) {
        return false;
    }
    return true;
}

void aimWindAtTarget() {
    const NativeVector player = getPlayerPosition();
    const NativeVector target = getTargetPoint();
    setWindDirection(headingBetween(player, target));
    setTimerA(0);
}

bool hintIsDue(Stopwatch& stopwatch) {
    const std::uint32_t control = hashName(revealHudControl);
    if (isControlJustPressed(playerPad, control)) {
        return true;
    }
    const double elapsed = stopwatch.elapsed();
    const std::int32_t interval = getSetting("AutomaticTriggersInterval");
    return elapsed >= static_cast<double>(interval);
}

void runActivePass(ControllerState& state, bool wasActive) {
    state.active = true;
    const float current = getWindSpeed();
    float wanted = static_cast<float>(getSetting("NormalWindSpeed"));

    if (!wasActive) {
        state.hintActive = true;
        state.stopwatch.start();
    }
    if (readTimerA() > reaimAfterMilliseconds) {
        aimWindAtTarget();
    }
    if (hintIsDue(state.stopwatch)) {
        restartHintClocks(state.stopwatch);
        state.hintActive = true;
    }
    if (isSettingOn("EnalbeHintWind") && state.hintActive) {
        wanted = static_cast<float>(getSetting("HintWindSpeed"));
        const std::int32_t hintMilliseconds = readTimerB();
        // In 64 bits: a duration of more than 2147483 s would overflow 32-bit arithmetic.
        const std::int64_t hintDuration = getSetting("HintDuration") * millisecondsPerSecond;
        if (hintMilliseconds > hintDuration) {
            state.hintActive = false;
            restartHintClocks(state.stopwatch);
        }
    }
    // This pass keeps the hint speed even when the hint ended in it.
    if (std::fabs(wanted - current) > largestDirectChange) {
        rampWindSpeed(wanted, rampStep, rampDelayMilliseconds);
        restartHintClocks(state.stopwatch);
    } else {
        setWindSpeed(wanted);
    }
}

// Steps 3 to 6 of a pass: the gates, the active work or the ramp back.
void runGuardedPass(ControllerState& state, bool wasActive) {
    if (gatesPass()) {
        runActivePass(state, wasActive);
        return;
    }
    state.active = false;
    if (wasActive) {
        rampWindSpeed(state.startSpeed, rampStep, rampDelayMilliseconds);
    }
}

// Logs a failure caught in a pass and shows a standard exception's message to the player.
// Called from inside the handler, while the exception is current.
void reportPassFailure() {
    logMessage(passFailureMessage.data());
    const std::exception_ptr failure = std::current_exception();
    if (!failure) {
        logMessage(noExceptionMessage.data());
        return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        showOnScreenText(error.what());
    } catch (...) {
        // Not a standard exception: it has no message to show, and must not end the script.
        logMessage(noExceptionMessage.data());
    }
}

void runPass(ControllerState& state) {
    playerCharacter = getPlayerCharacter();
    const bool wasActive = state.active;
    try {
        runGuardedPass(state, wasActive);
    } catch (...) {
        reportPassFailure();
    }
}

} // namespace

void WindHintController() {
    scriptWait(startupWait);
    loadSettings();
    if (!isSettingOn("Enabled")) {
        return;
    }
    scriptWait(startupWait);
    Stopwatch stopwatch;
    ControllerState state{
        .active = false, .hintActive = false, .startSpeed = getWindSpeed(), .stopwatch = stopwatch};
    for (;;) {
        runPass(state);
        scriptWait(0);
    }
}

} // namespace tolvane
