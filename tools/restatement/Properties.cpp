/*
 * Holds one constant table that gives each property its printed name and the sentence it promises.
 * Promises that quote a figure are first composed from the constants in PluginRules.h, and the
 * table keeps only views of those texts. A property's place in the table is its enumerator's
 * value, confirmed while compiling, so nameOf and the stream operator can index without a search.
 * Adding one Coverage into another stands apart from the table and shares no state with it.
 */
#include "Properties.h"

#include "FixedText.h"
#include "PluginRules.h"

#include <array>

namespace tolvane::restatement {

namespace {

using text::Decimal;
using text::fixedText;

// The promises that state a constant, each figure from its constant.
constexpr auto scriptLifetimePromise = fixedText(
    "the script waits ", startUpWait, " ms, loads its settings and sets ", Decimal{startUpSpeed, 1},
    "; it ends there exactly when \"Enabled\" is off, and otherwise is still running "
    "when the run ends");
// PropertyCheck compares its call counter with this same constant, so text and check change
// together: the 32nd game call since a wait still passes, the 33rd breaks the promise.
constexpr auto givesWayPromise =
    fixedText("the plugin always gives way again: at most ", mostCallsBetweenWaits,
              " game calls between two waits, each wait honoured, and the host's watchdog never "
              "has to abandon it");
constexpr auto speedsSetPromise = fixedText(
    "every speed set is the start-up ", Decimal{startUpSpeed, 1},
    ", the wanted speed of an active pass within ", Decimal{largestDirectChange},
    " of the speed it read, or a step of a ramp that moves by ", Decimal{rampStep},
    " toward its target, never past it, each step followed by a wait of ", rampWait, " ms");
// "More than" is strict, as in DueCallTracker::timerARead: a reading of 500 leaves the heading
// alone, 501 makes the pass re-aim.
constexpr auto headingPromise = fixedText(
    "the direction is set only on active passes, only after timer A read more than ", reaimAfter,
    ", to the bearing from the target to the player that pass got, in whole degrees");
// With "HintDuration" at 5 the limit is 5000, so a timer B reading of 5000 keeps the hint and 5001
// ends it.
constexpr auto hintEndPromise =
    fixedText("a hint ends on the first pass on which timer B reads more than \"HintDuration\" x ",
              millisecondsPerSecond, ", and not before");

// The array takes its size from the entries. The promise views point into the constants above,
// which must therefore keep static storage.
constexpr std::array propertyList{
    Property{PropertyName::HookProtocol, "hook-protocol",
             "the hook is used as it must be: registrations in order, every game call known, "
             "with its arguments (the fixed ones included) in the right form"},
    Property{PropertyName::ScriptLifetime, "script-lifetime", scriptLifetimePromise.view()},
    Property{PropertyName::GivesWay, "gives-way", givesWayPromise.view()},
    Property{PropertyName::Gates, "gates",
             "a pass is active exactly when a target is set, no mission runs (unless allowed) "
             "and the radar is hidden (unless that condition is off)"},
    Property{PropertyName::SpeedsSet, "speeds-set", speedsSetPromise.view()},
    Property{PropertyName::Heading, "heading", headingPromise.view()},
    Property{PropertyName::RampBack, "ramp-back",
             "after the gates fail, one ramp back to the speed read at start-up, then nothing "
             "until active again"},
    Property{PropertyName::HintStart, "hint-start",
             "a hint starts on a reveal-HUD press, on activation, and at the first pass on which "
             "the stopwatch (whole seconds since the last activation, hint start, hint end or "
             "ramp) shows the interval; at no other pass"},
    Property{PropertyName::HintEnd, "hint-end", hintEndPromise.view()},
    Property{PropertyName::FailureGuard, "failure-guard",
             "a game function failing inside a pass never ends the script: the log gets "
             "\"Something wrong happened\", the message is shown on screen, the pass ends"},
    Property{PropertyName::SettingsAndLog, "settings-and-log",
             "the settings store and Tolvane.log after loading are what the line rules make of "
             "the settings file, and every log line is stamped"},
    Property{PropertyName::TimelineLabels, "timeline-labels",
             "the labels the timeline and the chart give the game's own events hold in the "
             "calls: a press marked seen was polled on its frame (the first that starts at or "
             "after it) and found pressed, one marked lost was not polled on its frame, one "
             "marked merged fell on the frame of an earlier press; a gate change marked seen or "
             "seen late was found by the first gate read after it and not by the read before, "
             "that read held back by a ramp's steps exactly when marked late; one marked no "
             "effect was changed again before that read, or not found by it, or, when it opens a "
             "gate (a target set, a mission ended, the radar hidden), found on a pass that "
             "stayed inactive; every game event after the script's end (a press: on the frame "
             "it ended in or later, and not polled there) is \"no effect: the script had "
             "ended\", and no other is"},
};

// The list is indexed by the property.
constexpr bool inPropertyOrder() {
    // Were Heading (5) and RampBack (6) swapped, index 5 would hold the id 6 and the result would
    // be false.
    for (std::size_t index = 0; index < propertyList.size(); ++index) {
        if (propertyList[index].id != static_cast<PropertyName>(index)) {
            return false;
        }
    }
    return true;
}
// A misplaced entry stops the build here; otherwise nameOf would print another property's name in
// a violation.
static_assert(inPropertyOrder());

} // namespace

// The span refers to the static table, so callers may keep it for the life of the program.
std::span<const Property> properties() {
    return propertyList;
}

// The index is not range-checked, so the argument must be an enumerator with an entry: HintEnd is
// 8 and yields "hint-end".
std::string_view nameOf(PropertyName name) {
    return propertyList[static_cast<std::size_t>(name)].name;
}

std::ostream& operator<<(std::ostream& out, PropertyName name) {
    return out << nameOf(name);
}

// Sums field by field, so a counter added to Coverage needs its own line here, or the other side's
// count is dropped from the total.
Coverage& Coverage::operator+=(const Coverage& other) {
    passes += other.passes;
    activePasses += other.activePasses;
    reaims += other.reaims;
    hintStarts += other.hintStarts;
    hintEnds += other.hintEnds;
    rampSteps += other.rampSteps;
    rampsBack += other.rampsBack;
    caughtFailures += other.caughtFailures;
    return *this;
}

} // namespace tolvane::restatement
