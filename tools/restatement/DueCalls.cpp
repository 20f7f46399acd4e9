// The table of due calls: the start-up, a pass and its ramp, the display of a caught failure,
// each row with the property that rules it, why it is due and how its answer is read.
#include "DueCallTracker.h"
#include "FixedText.h"
#include "NativeHashes.h"
#include "PluginRules.h"

#include <array>
#include <cstddef>

namespace tolvane::restatement {

namespace {

namespace h = native_hash;
using P = PropertyName;
using R = DueCallTracker;
using enum RuledBy;
using enum Guard;
// A row's kind decides how its value is read. A hash and a wait's length go into the same 64-bit
// field, so the compiler would not notice a row that pairs one kind with the other's value.
constexpr auto call = sim::HookCallKind::GameCall;
constexpr auto wait = sim::HookCallKind::ScriptWait;

// The reasons that state a constant, each figure from its constant.
using text::fixedText;
// DueCall::why is only a view, so each composed reason lives in a constant of this namespace,
// which lasts as long as the table. A temporary would leave its row pointing at text that is gone.
constexpr auto startWaitWhy =
    fixedText<64>("the script begins with a wait of ", startUpWait, " ms");
constexpr auto startUpSpeedWhy =
    fixedText<64>("the start-up sets ", text::Decimal{startUpSpeed, 1});
// Three rows share this text, and each also names reaimReason, which can add what the pass read.
// "More than" is strict: at a reading equal to reaimAfter, breakForbidden still reports the re-aim
// as not due.
constexpr auto reaimWhy = fixedText<64>("timer A read more than ", reaimAfter);
// The case in which one call sets the wanted speed. The ramp rows serve a speed reached in steps.
constexpr auto wantedSpeedWhy = fixedText<80>(
    "the wanted speed lies within ", text::Decimal{largestDirectChange}, " of the speed read");
// GameEventFacts::read knows a ramp step's wait only by this same length. Were rampWait equal to
// startUpWait or passWait, gate changes during those waits would be marked as held by a ramp too.
constexpr auto rampWaitWhy =
    fixedText<80>("every ramp step is followed by a wait of ", rampWait, " ms");
// holdActiveRead puts the reason in brackets inside its message, so reasons are worded as clauses,
// without a capital or full stop.
constexpr auto passWaitWhy = fixedText<64>("every pass ends with a wait of ", passWait);

} // namespace

// Rows stand in the order of Due, not in the order of the calls: the handler's return value picks
// the next row, so PassWait, the last, leads back to PassPlayer. expected() indexes without a
// bounds check, and the states after PassWait have no row, so they must be ruled out before it is
// called. Where a row says Ramp or PassEnd, the property written beside it is not the one that
// rules. The header's extern declaration gives the array external linkage, which a constexpr array
// would otherwise lack.
constexpr std::array<DueCall, dueCallCount> dueCalls{
    DueCall{Due::StartWait, wait, startUpWait, P::ScriptLifetime, Named, Uncaught,
            &R::moveOn<Due::StartPlayer>, startWaitWhy.view()},
    DueCall{Due::StartPlayer, call, h::getPlayerCharacter, P::ScriptLifetime, Named, Uncaught,
            &R::startPlayerRead, "the settings start-up"},
    DueCall{Due::StartSpeedSet, call, h::setWindSpeed, P::SpeedsSet, Named, Uncaught,
            &R::startUpSpeedSet, startUpSpeedWhy.view()},
    DueCall{Due::StartSecondWait, wait, startUpWait, P::ScriptLifetime, Named, Uncaught,
            &R::moveOn<Due::StartSpeedRead>, "the second wait of the start-up"},
    DueCall{Due::StartSpeedRead, call, h::getWindSpeed, P::RampBack, Named, Uncaught,
            &R::startSpeedRead, "the start-up reads the speed to return to"},
    DueCall{Due::PassPlayer, call, h::getPlayerCharacter, P::HookProtocol, Named, Uncaught,
            &R::passPlayerRead, "every pass begins with the player"},
    DueCall{Due::TargetGate, call, h::isTargetPointSet, P::Gates, Named, Caught, &R::targetGate,
            "the first gate"},
    DueCall{Due::MissionGate, call, h::isMissionActive, P::Gates, Named, Caught, &R::missionGate,
            "the second gate"},
    DueCall{Due::RadarGate, call, h::isRadarHidden, P::Gates, Named, Caught, &R::radarGate,
            "the third gate"},
    DueCall{Due::ActiveSpeedRead, call, h::getWindSpeed, P::Gates, Named, Caught,
            &R::activeSpeedRead, "an active pass reads the speed after its gates"},
    DueCall{Due::TimerA, call, h::readTimerA, P::Heading, Named, Caught, &R::timerARead,
            "every active pass reads timer A"},
    DueCall{Due::PlayerPosition, call, h::getEntityPosition, P::Heading, Named, Caught,
            &R::playerPositionRead, reaimWhy.view(), &R::reaimReason},
    DueCall{Due::TargetPoint, call, h::getTargetPoint, P::Heading, Named, Caught,
            &R::targetPointRead, reaimWhy.view(), &R::reaimReason},
    DueCall{Due::Direction, call, h::setWindDirection, P::Heading, Named, Caught, &R::directionSet,
            reaimWhy.view(), &R::reaimReason},
    DueCall{Due::TimerARestart, call, h::setTimerA, P::Heading, Named, Caught, &R::timerARestarted,
            "timer A restarts after a re-aim"},
    DueCall{Due::ControlHash, call, h::hashName, P::HookProtocol, Named, Caught, &R::controlHashed,
            "the control is hashed on every active pass"},
    DueCall{Due::ControlPressed, call, h::isControlJustPressed, P::HintStart, Named, Caught,
            &R::controlPolled, "the control is polled on every active pass"},
    DueCall{Due::HintStartTimer, call, h::setTimerB, P::HintStart, Named, Caught, &R::hintStarted,
            "a hint is due", &R::hintStartDue},
    DueCall{Due::HintTimerRead, call, h::readTimerB, P::HintEnd, Named, Caught, &R::timerBRead,
            "a hint runs with \"EnalbeHintWind\" on"},
    DueCall{Due::HintEndTimer, call, h::setTimerB, P::HintEnd, Named, Caught, &R::hintEnded,
            "the hint ends", &R::hintEndDue},
    DueCall{Due::SpeedSet, call, h::setWindSpeed, P::SpeedsSet, Named, Caught, &R::speedSet,
            wantedSpeedWhy.view(), &R::wantedSpeedReason},
    DueCall{Due::RampRead, call, h::getWindSpeed, P::SpeedsSet, Ramp, Caught, &R::rampRead,
            "a ramp reads the speed once", &R::rampReadReason},
    DueCall{Due::RampStep, call, h::setWindSpeed, P::SpeedsSet, Ramp, Caught, &R::rampStepSet,
            "a ramp step", &R::rampStepReason},
    DueCall{Due::RampWait, wait, rampWait, P::SpeedsSet, Ramp, Caught, &R::rampWaited,
            rampWaitWhy.view()},
    DueCall{Due::RampEndTimer, call, h::setTimerB, P::SpeedsSet, Named, Caught,
            &R::rampClocksRestarted, "the clocks restart after a ramp"},
    DueCall{Due::FailureText, call, h::makeLiteralText, P::FailureGuard, Named, Uncaught,
            &R::failureTextMade, "a caught failure is shown", &R::caughtFailureReason},
    DueCall{Due::FailureStep1, call, h::displayTextStep1, P::FailureGuard, Named, Uncaught,
            &R::failureStep1, "the text is shown in three steps"},
    DueCall{Due::FailureStep2, call, h::displayTextStep2, P::FailureGuard, Named, Uncaught,
            &R::moveOn<Due::FailureStep3>, "the text is shown in three steps"},
    DueCall{Due::FailureStep3, call, h::displayTextStep3, P::FailureGuard, Named, Uncaught,
            &R::failureShown, "the text is shown in three steps"},
    DueCall{Due::PassWait, wait, passWait, P::GivesWay, PassEnd, Uncaught,
            &R::moveOn<Due::PassPlayer>, passWaitWhy.view()},
};

namespace {

// The table is indexed by Due. (Whether a row's handler is set is not a constant expression for
// g++ without optimisation; every row names one.)
constexpr bool inDueOrder() {
    // With the rows of ActiveSpeedRead (9) and TimerA (10) swapped, index 9 would hold 10 and the
    // check would fail there.
    for (std::size_t index = 0; index < dueCalls.size(); ++index) {
        if (dueCalls[index].due != static_cast<Due>(index)) {
            return false;
        }
    }
    // True vouches for the places of the rows only; a wrong hash, property or handler in a
    // well-placed row passes.
    return true;
}
// This also catches a forgotten row: the array would be filled up with a default DueCall, whose
// due is StartWait, and that fits index 0 alone.
static_assert(inDueOrder());

} // namespace

} // namespace tolvane::restatement
