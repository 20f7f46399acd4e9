// The table of due calls: the start-up, a pass and its ramp, the display of a caught failure,
// each row with the property that rules it, why it is due and how its answer is read.
#include "CallReading.h"
#include "NativeHashes.h"
#include "PluginRules.h"

#include <array>
#include <cstddef>

namespace tolvane::restatement {

namespace {

namespace h = native_hash;
using P = PropertyName;
using R = CallReading;
using enum RuledBy;
constexpr auto call = sim::HookCallKind::GameCall;
constexpr auto wait = sim::HookCallKind::ScriptWait;

// In the order of Due.
constexpr std::array dueCalls{
    DueCall{.due = Due::StartWait, .kind = wait, .value = startUpWait,
            .property = P::ScriptLifetime, .why = "the script begins with a wait of 500 ms",
            .read = &R::moveOn<Due::StartPlayer>},
    DueCall{.due = Due::StartPlayer, .kind = call, .value = h::getPlayerCharacter,
            .property = P::ScriptLifetime, .why = "the settings start-up",
            .read = &R::startPlayerRead},
    DueCall{.due = Due::StartSpeedSet, .kind = call, .value = h::setWindSpeed,
            .property = P::SpeedsSet, .why = "the start-up sets 2.0", .read = &R::startUpSpeedSet},
    DueCall{.due = Due::StartSecondWait, .kind = wait, .value = startUpWait,
            .property = P::ScriptLifetime, .why = "the second wait of the start-up",
            .read = &R::moveOn<Due::StartSpeedRead>},
    DueCall{.due = Due::StartSpeedRead, .kind = call, .value = h::getWindSpeed,
            .property = P::RampBack, .why = "the start-up reads the speed to return to",
            .read = &R::startSpeedRead},
    DueCall{.due = Due::PassPlayer, .kind = call, .value = h::getPlayerCharacter,
            .property = P::HookProtocol, .why = "every pass begins with the player",
            .read = &R::passPlayerRead},
    DueCall{.due = Due::TargetGate, .kind = call, .value = h::isTargetPointSet,
            .property = P::Gates, .guarded = true, .why = "the first gate",
            .read = &R::targetGate},
    DueCall{.due = Due::MissionGate, .kind = call, .value = h::isMissionActive,
            .property = P::Gates, .guarded = true, .why = "the second gate",
            .read = &R::missionGate},
    DueCall{.due = Due::RadarGate, .kind = call, .value = h::isRadarHidden, .property = P::Gates,
            .guarded = true, .why = "the third gate", .read = &R::radarGate},
    DueCall{.due = Due::ActiveSpeedRead, .kind = call, .value = h::getWindSpeed,
            .property = P::Gates, .guarded = true,
            .why = "an active pass reads the speed after its gates",
            .read = &R::activeSpeedRead},
    DueCall{.due = Due::TimerA, .kind = call, .value = h::readTimerA, .property = P::Heading,
            .guarded = true, .why = "every active pass reads timer A", .read = &R::timerARead},
    DueCall{.due = Due::PlayerPosition, .kind = call, .value = h::getEntityPosition,
            .property = P::Heading, .guarded = true, .why = "timer A read more than 500",
            .explain = &R::reaimReason, .read = &R::playerPositionRead},
    DueCall{.due = Due::TargetPoint, .kind = call, .value = h::getTargetPoint,
            .property = P::Heading, .guarded = true, .why = "timer A read more than 500",
            .explain = &R::reaimReason, .read = &R::targetPointRead},
    DueCall{.due = Due::Direction, .kind = call, .value = h::setWindDirection,
            .property = P::Heading, .guarded = true, .why = "timer A read more than 500",
            .explain = &R::reaimReason, .read = &R::directionSet},
    DueCall{.due = Due::TimerARestart, .kind = call, .value = h::setTimerA,
            .property = P::Heading, .guarded = true, .why = "timer A restarts after a re-aim",
            .read = &R::timerARestarted},
    DueCall{.due = Due::ControlHash, .kind = call, .value = h::hashName,
            .property = P::HookProtocol, .guarded = true,
            .why = "the control is hashed on every active pass", .read = &R::controlHashed},
    DueCall{.due = Due::ControlPressed, .kind = call, .value = h::isControlJustPressed,
            .property = P::HintStart, .guarded = true,
            .why = "the control is polled on every active pass", .read = &R::controlPolled},
    DueCall{.due = Due::HintStartTimer, .kind = call, .value = h::setTimerB,
            .property = P::HintStart, .guarded = true, .why = "a hint is due",
            .explain = &R::hintStartDue, .read = &R::hintStarted},
    DueCall{.due = Due::HintTimerRead, .kind = call, .value = h::readTimerB,
            .property = P::HintEnd, .guarded = true,
            .why = "a hint runs with \"EnalbeHintWind\" on", .read = &R::timerBRead},
    DueCall{.due = Due::HintEndTimer, .kind = call, .value = h::setTimerB,
            .property = P::HintEnd, .guarded = true, .why = "the hint ends",
            .explain = &R::hintEndDue, .read = &R::hintEnded},
    DueCall{.due = Due::SpeedSet, .kind = call, .value = h::setWindSpeed,
            .property = P::SpeedsSet, .guarded = true,
            .why = "the wanted speed lies within 3 of the speed read",
            .explain = &R::wantedSpeedReason, .read = &R::speedSet},
    DueCall{.due = Due::RampRead, .kind = call, .value = h::getWindSpeed,
            .property = P::SpeedsSet, .ruledBy = Ramp, .guarded = true,
            .why = "a ramp reads the speed once", .explain = &R::rampReadReason,
            .read = &R::rampRead},
    DueCall{.due = Due::RampStep, .kind = call, .value = h::setWindSpeed,
            .property = P::SpeedsSet, .ruledBy = Ramp, .guarded = true, .why = "a ramp step",
            .explain = &R::rampStepReason, .read = &R::rampStepSet},
    DueCall{.due = Due::RampWait, .kind = wait, .value = rampWait, .property = P::SpeedsSet,
            .ruledBy = Ramp, .guarded = true,
            .why = "every ramp step is followed by a wait of 100 ms", .read = &R::rampWaited},
    DueCall{.due = Due::RampEndTimer, .kind = call, .value = h::setTimerB,
            .property = P::SpeedsSet, .guarded = true, .why = "the clocks restart after a ramp",
            .read = &R::rampClocksRestarted},
    DueCall{.due = Due::FailureText, .kind = call, .value = h::makeLiteralText,
            .property = P::FailureGuard, .why = "a caught failure is shown",
            .explain = &R::caughtFailureReason, .read = &R::failureTextMade},
    DueCall{.due = Due::FailureStep1, .kind = call, .value = h::displayTextStep1,
            .property = P::FailureGuard, .why = "the text is shown in three steps",
            .read = &R::failureStep1},
    DueCall{.due = Due::FailureStep2, .kind = call, .value = h::displayTextStep2,
            .property = P::FailureGuard, .why = "the text is shown in three steps",
            .read = &R::moveOn<Due::FailureStep3>},
    DueCall{.due = Due::FailureStep3, .kind = call, .value = h::displayTextStep3,
            .property = P::FailureGuard, .why = "the text is shown in three steps",
            .read = &R::failureShown},
    DueCall{.due = Due::PassWait, .kind = wait, .value = passWait, .property = P::GivesWay,
            .ruledBy = PassEnd, .why = "every pass ends with a wait of 0",
            .read = &R::moveOn<Due::PassPlayer>},
};

// The table is indexed by Due, and names a call for every state that expects one.
constexpr bool inDueOrder() {
    for (std::size_t index = 0; index < dueCalls.size(); ++index) {
        if (dueCalls[index].due != static_cast<Due>(index) || dueCalls[index].read == nullptr) {
            return false;
        }
    }
    return dueCalls.back().due == Due::PassWait;
}
static_assert(inDueOrder());

} // namespace

const DueCall& dueCallFor(Due due) {
    return dueCalls[static_cast<std::size_t>(due)];
}

} // namespace tolvane::restatement
