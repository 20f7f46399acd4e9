#pragma once
// The state behind a CallReader: which call is due, the rows of the table of due calls, and what
// the plugin keeps from pass to pass and the pass being read have shown so far.

#include "CallRecord.h"
#include "GameWorld.h"
#include "Properties.h"
#include "Scenario.h"
#include "SettingsReference.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::restatement {

// Which call must come next: each state that expects a call has its row in the table of due
// calls, in this order.
enum class Due {
    StartWait,
    StartPlayer,
    StartSpeedSet,
    StartSecondWait,
    StartSpeedRead,
    PassPlayer,
    TargetGate,
    MissionGate,
    RadarGate,
    ActiveSpeedRead,
    TimerA,
    PlayerPosition,
    TargetPoint,
    Direction,
    TimerARestart,
    ControlHash,
    ControlPressed,
    HintStartTimer,
    HintTimerRead,
    HintEndTimer,
    SpeedSet,
    RampRead,
    RampStep,
    RampWait,
    RampEndTimer,
    FailureText,
    FailureStep1,
    FailureStep2,
    FailureStep3,
    PassWait,
    Nothing,          // "Enabled" is off: the script ends after its start-up
    Broken,           // a rule was broken
    UnguardedFailure, // a game call failed where no guard catches it
};

// The property that rules a due call: the one named with it, the ramp's (the wanted speed's or
// the ramp back's), or the one of how the pass went (for the pass's closing wait).
enum class RuledBy { Named, Ramp, PassEnd };

// Whether a game function failing at a due call is caught by the pass's guard.
enum class Guard { Uncaught, Caught };

class DueCallTracker;

// One call the restatement can expect: what it is, the property that rules it, how its answer
// is read and why it is due.
struct DueCall {
    Due due = Due::StartWait;
    sim::HookCallKind kind = sim::HookCallKind::GameCall;
    std::uint64_t value = 0; // the game function's hash, or the wait's milliseconds
    PropertyName property = PropertyName::HookProtocol;
    RuledBy ruledBy = RuledBy::Named;
    Guard guard = Guard::Uncaught;
    // Reads the answer of the call, which fitted, and says which call is due after it.
    Due (DueCallTracker::*read)(const sim::CallRecord& call) = nullptr;
    std::string_view why;
    // Why it is due with what the pass read, where that is the reason; else none.
    std::string (DueCallTracker::*explain)() const = nullptr;
};

// The table of due calls, one row for each state that expects a call, in the order of Due.
inline constexpr std::size_t dueCallCount = static_cast<std::size_t>(Due::PassWait) + 1;
extern const std::array<DueCall, dueCallCount> dueCalls;

// A number in a violation's text, with up to nine significant digits.
std::string number(double value);
// The call as a violation names it, with the speed or heading it sets.
std::string describe(const sim::CallRecord& call);
// The game function's name, or its hash where the catalogue does not know it.
std::string functionName(std::uint64_t hash);

class DueCallTracker {
  public:
    DueCallTracker(const sim::Scenario& scenario, const SettingsReference& settings,
                   const std::vector<sim::ShownText>& shown)
        : scenario_(scenario), settings_(settings), shown_(shown) {}

    // Takes one game call or wait.
    void read(const sim::CallRecord& call);
    std::optional<Violation> violation() const {
        return violation_ ? violation_ : pendingActiveRead_;
    }
    // The call that must come next and why, or why none may.
    std::string dueCall() const;
    const Coverage& seen() const { return seen_; }
    bool startedUp() const { return startedUp_; }
    bool unguardedFailure() const { return due_ == Due::UnguardedFailure; }

    // How each due call's answer is read, as the table of due calls names it: each says which
    // call is due next.
    template <Due next>
    Due moveOn(const sim::CallRecord&) {
        return next;
    }
    Due startPlayerRead(const sim::CallRecord& call);
    Due startUpSpeedSet(const sim::CallRecord& call);
    Due startSpeedRead(const sim::CallRecord& call);
    Due passPlayerRead(const sim::CallRecord& call);
    Due targetGate(const sim::CallRecord& call);
    Due missionGate(const sim::CallRecord& call);
    Due radarGate(const sim::CallRecord& call);
    Due activeSpeedRead(const sim::CallRecord& call);
    Due timerARead(const sim::CallRecord& call);
    Due playerPositionRead(const sim::CallRecord& call);
    Due targetPointRead(const sim::CallRecord& call);
    Due directionSet(const sim::CallRecord& call);
    Due timerARestarted(const sim::CallRecord& call);
    Due controlHashed(const sim::CallRecord& call);
    Due controlPolled(const sim::CallRecord& call);
    Due hintStarted(const sim::CallRecord& call);
    Due timerBRead(const sim::CallRecord& call);
    Due hintEnded(const sim::CallRecord& call);
    Due speedSet(const sim::CallRecord& call);
    Due rampRead(const sim::CallRecord& call);
    Due rampStepSet(const sim::CallRecord& call);
    Due rampWaited(const sim::CallRecord& call);
    Due rampClocksRestarted(const sim::CallRecord& call);
    Due failureTextMade(const sim::CallRecord& call);
    Due failureStep1(const sim::CallRecord& call);
    Due failureShown(const sim::CallRecord& call);

    // Why a due call is due, with what the pass read, as the table of due calls names it.
    std::string reaimReason() const;
    std::string hintStartDue() const;
    std::string hintEndDue() const;
    std::string wantedSpeedReason() const;
    std::string rampReadReason() const;
    std::string rampStepReason() const;
    std::string caughtFailureReason() const;

  private:
    // What the very next call must not be, each as one rule of the pass says it.
    enum Forbidden : unsigned {
        ReaimNotDue = 1u << 0,             // heading: timer A read not more than reaimAfter
        HintStartNotDue = 1u << 1,         // hint-start: no press, the stopwatch short
        HintEndNotDue = 1u << 2,           // hint-end: timer B within the duration
        TimerBWithoutHint = 1u << 3,       // hint-end: no hint raises the wind
        RampPastEnd = 1u << 4,             // the ramp's property: the ramp has ended
        ActiveAfterFailedGate = 1u << 5,   // gates: a gate failed
        ActiveAfterRampBackRead = 1u << 6, // gates: timer A after the ramp back's read
    };

    // The reading of calls (DueCallTracker.cpp).
    const DueCall& expected() const { return dueCalls[static_cast<std::size_t>(due_)]; }
    PropertyName rulingProperty(const DueCall& call) const;
    std::string why() const;
    void take(const sim::CallRecord& call);
    bool injected(const sim::CallRecord& call) const;
    Due broken(PropertyName property, sim::Millis at, std::string detail);
    bool argumentsAre(const sim::CallRecord& call, std::initializer_list<std::uint64_t> words);
    void unexpected(const sim::CallRecord& call, const DueCall& due);
    void refused(const sim::CallRecord& call);
    void unexpectedArguments(const sim::CallRecord& call);

    // The rules of what may not come next (ForbiddenCalls.cpp).
    static unsigned rulesCalled(const sim::CallRecord& call);
    bool passesForbidden(const sim::CallRecord& call);
    void breakForbidden(unsigned breaks, const sim::CallRecord& call);
    bool holdActiveRead(const sim::CallRecord& call);
    void settlePendingRead(const sim::CallRecord& call);

    // Steps of a pass (PassSteps.cpp, SpeedSteps.cpp, FailureSteps.cpp).
    Due gateFailed();
    double stopwatchAt(sim::Millis at) const;
    std::string hintStartReason() const;
    Due afterHintStart();
    std::string timerBReading() const;
    Due wantedSpeed();
    Due startRamp(float target, PropertyName property, Due after);
    Due nextRampStep();
    Due endRamp();
    std::string toward() const;
    Due caught(const sim::CallRecord& failed);
    Due endPass(PropertyName property);

    const sim::Scenario& scenario_;
    const SettingsReference& settings_;
    const std::vector<sim::ShownText>& shown_;

    Due due_ = Due::StartWait;
    unsigned forbidden_ = 0;
    std::optional<Violation> violation_;
    // After a failed gate with no active pass before it, a speed read where the pass's wait
    // was due: an active pass goes on (timer A next) or a ramp back runs that is not due.
    std::optional<Violation> pendingActiveRead_;
    bool startedUp_ = false;
    Coverage seen_;

    // The state the plugin keeps from pass to pass.
    float startSpeed_ = 0.0f;
    bool active_ = false;
    bool hintActive_ = false;
    std::optional<sim::Millis> stopwatchStart_;

    // The pass being read.
    std::int32_t player_ = 0;
    bool wasActive_ = false;
    PropertyName passEnd_ = PropertyName::GivesWay; // the property that rules the pass's wait
    sim::Millis now_ = 0;                           // when an active pass read the speed
    float current_ = 0.0f;                          // the speed it read
    float wanted_ = 0.0f;
    std::int32_t timerA_ = 0;
    std::array<float, 2> playerAt_{};
    std::array<float, 2> targetAt_{};
    std::uint32_t controlHash_ = 0;
    bool pressed_ = false;
    double elapsed_ = 0.0;
    std::int32_t interval_ = 0;
    std::int32_t timerB_ = 0;
    sim::Millis timerBAt_ = 0;
    std::int64_t hintLimit_ = 0;
    sim::Millis rampBackReadAt_ = 0;

    // The ramp being read.
    PropertyName rampProperty_ = PropertyName::SpeedsSet;
    Due afterRamp_ = Due::PassWait;
    float rampTarget_ = 0.0f;
    float rampStart_ = 0.0f;
    float rampSpeed_ = 0.0f; // the last step, or the speed read
    float rampIncrement_ = 0.0f;

    // The failure the guard caught.
    std::string failure_;
    std::uint64_t failedCall_ = 0;
    sim::Millis failedAt_ = 0;
    std::uint64_t failureText_ = 0;
};

} // namespace tolvane::restatement
