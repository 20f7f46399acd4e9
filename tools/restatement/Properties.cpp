/*
 * Holds the table of properties with their printed names and promises, and sums the counts of
 * several runs. The table's order is tied to the enumeration at compile time, which lets nameOf
 * find a name by plain indexing; the stream operator prints through nameOf. The table is constant,
 * so nothing here changes but the Coverage being added to.
 */
#include "Properties.h"

#include <array>

namespace tolvane::restatement {

namespace {

// The array takes its length from the entries, so a new property needs an entry here at the same
// position as its enumerator. The numbers in the promises are plain text: the 32 calls, the 500 ms
// and the ramp's 0.5 also stand as constants in the checking code, and a change there has to be
// repeated here.
constexpr std::array propertyList{
    Property{PropertyName::HookProtocol, "hook-protocol",
             "the hook is used as it must be: registrations in order, every game call known, "
             "with its arguments (the fixed ones included) in the right form"},
    Property{PropertyName::ScriptLifetime, "script-lifetime",
             "the script waits 500 ms, loads its settings and sets 2.0; it ends there exactly "
             "when \"Enabled\" is off, and otherwise is still running when the run ends"},
    Property{PropertyName::GivesWay, "gives-way",
             "the plugin always gives way again: at most 32 game calls between two waits, each "
             "wait honoured, and the host's watchdog never has to abandon it"},
    Property{PropertyName::Gates, "gates",
             "a pass is active exactly when a target is set, no mission runs (unless allowed) "
             "and the radar is hidden (unless that condition is off)"},
    Property{PropertyName::SpeedsSet, "speeds-set",
             "every speed set is the start-up 2.0, the wanted speed of an active pass within 3 "
             "of the speed it read, or a step of a ramp that moves by 0.5 toward its target, "
             "never past it, each step followed by a wait of 100 ms"},
    Property{PropertyName::Heading, "heading",
             "the direction is set only on active passes, only after timer A read more than "
             "500, to the bearing from the target to the player that pass got, in whole degrees"},
    Property{PropertyName::RampBack, "ramp-back",
             "after the gates fail, one ramp back to the speed read at start-up, then nothing "
             "until active again"},
    Property{PropertyName::HintStart, "hint-start",
             "a hint starts on a reveal-HUD press, on activation, and at the first pass on which "
             "the stopwatch (whole seconds since the last activation, hint start, hint end or "
             "ramp) shows the interval; at no other pass"},
    Property{PropertyName::HintEnd, "hint-end",
             "a hint ends on the first pass on which timer B reads more than \"HintDuration\" "
             "x 1000, and not before"},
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
             "stayed inactive"},
};

// The list is indexed by the property.
constexpr bool inPropertyOrder() {
    for (std::size_t index = 0; index < propertyList.size(); ++index) {
        // With the entries for GivesWay and Gates swapped, index 2 would hold the id whose value
        // is 3, and the result would be false.
        if (propertyList[index].id != static_cast<PropertyName>(index)) {
            return false;
        }
    }
    return true;
}
// An entry out of place stops the build here instead of printing a violation under another
// property's name.
static_assert(inPropertyOrder());

} // namespace

// The span refers to the constant table itself, so it stays valid for the whole run and nothing is
// copied.
std::span<const Property> properties() {
    return propertyList;
}

// The index is not checked, so the argument must be an enumerator with an entry: Gates has the
// value 3 and reads the fourth entry, "gates".
std::string_view nameOf(PropertyName name) {
    return propertyList[static_cast<std::size_t>(name)].name;
}

// A scoped enumeration does not convert to an integer by itself, so without this operator a
// property could not be written to a stream directly.
std::ostream& operator<<(std::ostream& out, PropertyName name) {
    return out << nameOf(name);
}

// Adds field by field: a counter added to Coverage needs its own line here, or totals would leave
// out the other run's count.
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
