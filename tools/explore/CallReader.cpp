/*
 * Replays the recorded game calls of one run against a restated plugin script and stops at the
 * first call that does not fit. readCalls builds a TraceReader, whose startUp and then repeated
 * pass calls consume the trace through take and takeWait, while small state (the active flag, the
 * hint flag, the stopwatch) follows what the script must remember between passes. Answers such as
 * positions and timer readings come from the trace itself, so each later expectation is worked out
 * from what the game really served. Exceptions carry every end of the reading: end of trace, a
 * broken rule, or a failed call.
 */
#include "CallReader.h"

#include "GameWorld.h"
#include "NativeHashes.h"
#include "Natives.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <type_traits>

namespace tolvane::explore {

namespace {

using sim::HookCallKind;
using sim::Millis;
using sim::TraceEntry;
namespace h = native_hash;

// Times are in milliseconds. The re-aim limit is exclusive: a timer A reading of 500 leaves the
// direction alone, 501 changes it.
constexpr float startUpSpeed = 2.0f;
constexpr float rampStep = 0.5f;
constexpr std::uint32_t rampWait = 100;
constexpr std::uint32_t startUpWait = 500;
constexpr std::int32_t reaimAfter = 500;

// Trace words are 64 bits wide while the values read here are 32 bits; the upper half is dropped
// before a word is interpreted.
std::uint32_t low(std::uint64_t word) {
    return static_cast<std::uint32_t>(word);
}
std::int32_t integerResult(const TraceEntry& entry) {
    return static_cast<std::int32_t>(low(entry.served[0]));
}
// The slot picks the result word; for a position, slot 0 is read as x and slot 1 as y.
float floatResult(const TraceEntry& entry, std::size_t slot = 0) {
    return std::bit_cast<float>(low(entry.served[slot]));
}
bool booleanResult(const TraceEntry& entry) {
    return low(entry.served[0]) != 0;
}
// A call without arguments gives NaN, which equals nothing, so the exact comparisons below report
// it as a mismatch instead of reading past the end of the vector.
float floatArgument(const TraceEntry& entry) {
    return entry.arguments.empty() ? std::nanf("") : std::bit_cast<float>(low(entry.arguments[0]));
}

// Nine significant digits are enough to tell any two single-precision values apart, so a message
// about two unequal speeds never shows them as the same number.
std::string number(double value) {
    std::ostringstream text;
    text.precision(9);
    text << value;
    return text.str();
}

// Words a call for a violation message. A function missing from the table appears as its hash in
// hex, and the two wind setters also show their argument, since that value is what the rules
// compare.
std::string describe(const TraceEntry& entry) {
    switch (entry.kind) {
    case HookCallKind::ScriptWait:
        return "scriptWait(" + std::to_string(entry.value) + ")";
    case HookCallKind::NativeCall: {
        const sim::NativeInfo* native = sim::findNative(entry.value);
        std::string text =
            native == nullptr ? sim::hexWord(entry.value) : std::string(native->name);
        if (entry.value == h::setWindSpeed || entry.value == h::setWindDirection) {
            text += "(" + number(floatArgument(entry)) + ")";
        }
        return text;
    }
    default:
        return "a registration call";
    }
}

std::string nativeName(std::uint64_t hash) {
    const sim::NativeInfo* native = sim::findNative(hash);
    return native == nullptr ? sim::hexWord(hash) : std::string(native->name);
}

// The heading the plugin hands to the game for these two positions, restated step by step:
// the vector from the target to the player, atan2 of (dx, dy), scaled by -180 and by the double
// nearest 1/3.14159265, truncated, wrapped into 0 to 359. `arctangent` is the single-precision
// arctangent used.
float headingFor(float arctangent) {
    // The mix of single and double precision matters: truncation turns a tiny rounding difference
    // near a whole degree into a full degree. For an arctangent of 0.5 the product is -90, the
    // degrees are about -28.65, truncated to -28, and (360 + 28) % 360 gives 28. For -0.5 the
    // result is 332. As the truncated value lies within -180 to 180, the left side of the
    // remainder is never negative.
    const float scaled = arctangent * -180.0f;
    const auto degrees = static_cast<float>(static_cast<double>(scaled) * 0.31830988654751274);
    const auto truncated = static_cast<std::int32_t>(degrees);
    return static_cast<float>((360 - truncated) % 360);
}

// Whether `heading` is what the plugin must set for these positions. The arctangent may be the
// single-precision value nearest the exact one or one unit in the last place off it, as the
// system's own atan2f may be.
bool headingMatches(float heading, float fromX, float fromY, float toX, float toY) {
    // The subtraction is done in single precision, before widening, so that its rounding is part
    // of the restated result. The order is player minus target; swapping it would turn the heading
    // by half a circle.
    const float dx = fromX - toX;
    const float dy = fromY - toY;
    const auto nearest =
        static_cast<float>(std::atan2(static_cast<double>(dx), static_cast<double>(dy)));
    // The bounds -4 and 4 lie just outside the range of atan2, so nextafter steps once down and
    // once up from any result, even from one at either end of that range.
    for (const float arctangent :
         {nearest, std::nextafter(nearest, -4.0f), std::nextafter(nearest, 4.0f)}) {
        if (headingFor(arctangent) == heading) {
            return true;
        }
    }
    return false;
}

// Control flow of the trace reading: the trace ended, the reading broke a rule (already
// reported), a failure outside the guard ended what is promised.
struct TraceEnded {};
struct RuleBroken {};
struct UnguardedFailure {};
// A game call failed inside the guarded part of a pass.
struct GuardedFailure {
    // Points into the run's trace; guard takes from it the message that must be shown and the name
    // of the failed call.
    const TraceEntry* entry;
};

// A one-way cursor over the calls of one run, meant for a single call of read. It keeps references
// to the scenario, the outcome and the settings, which must outlive it.
class TraceReader {
  public:
    TraceReader(const sim::Scenario& scenario, const RunOutcome& outcome,
                const SettingsReference& settings)
        : scenario_(scenario), outcome_(outcome), settings_(settings) {
        // Registration calls are left out, so they cannot stand between two calls the script makes
        // in a row. The stored pointers stay valid only while the outcome's trace is unchanged.
        for (const TraceEntry& entry : outcome.trace) {
            if (entry.kind == HookCallKind::NativeCall || entry.kind == HookCallKind::ScriptWait) {
                calls_.push_back(&entry);
            }
        }
    }

    // The loop has no exit of its own; one of the three exceptions ends it. A trace that simply
    // stops is no violation, wherever in a pass it stops.
    void read() {
        try {
            startUp();
            for (;;) {
                pass();
            }
        } catch (const TraceEnded&) {
        } catch (const RuleBroken&) {
        } catch (const UnguardedFailure&) {
            unguardedFailure_ = true;
        }
    }

    std::vector<Violation>& violations() { return violations_; }
    const std::vector<Violation>& violations() const { return violations_; }
    const Coverage& seen() const { return seen_; }
    std::size_t guardedFailures() const { return guardedFailures_; }
    bool unguardedFailure() const { return unguardedFailure_; }
    bool startedUp() const { return startedUp_; }

  private:
    // Throws right after recording, because once one call is out of place the later ones can no
    // longer be matched to steps of the script.
    [[noreturn]] void broken(std::string_view property, Millis at, std::string detail) {
        violations_.push_back({std::string(property), at, std::move(detail)});
        throw RuleBroken{};
    }

    const TraceEntry* peek() const { return next_ < calls_.size() ? calls_[next_] : nullptr; }
    // The kind is checked before the value, since the value of a wait is its length in
    // milliseconds and not a hash. False at the end of the trace.
    bool nextIs(std::uint64_t hash) const {
        const TraceEntry* entry = peek();
        return entry != nullptr && entry->kind == HookCallKind::NativeCall && entry->value == hash;
    }
    Millis nowOr(Millis fallback) const {
        const TraceEntry* entry = peek();
        return entry == nullptr ? fallback : entry->at;
    }

    // Text from a plain reason, or from a function that builds it only when it is needed.
    template <typename Why>
    static std::string reason(const Why& why) {
        if constexpr (std::is_invocable_v<Why>) {
            return why();
        } else {
            return std::string(why);
        }
    }

    // The next call, which must be the game function `hash`; `why` says why it is due.
    template <typename Why>
    const TraceEntry& take(std::uint64_t hash, std::string_view property, const Why& why) {
        // The order of the checks is deliberate. A wrong call is reported without being consumed,
        // but a failed one is consumed before the throw, so that guard goes on with the call after
        // it. Callers get an entry only if the call succeeded, which is why they may read its
        // results straight away.
        const TraceEntry* entry = peek();
        if (entry == nullptr) {
            throw TraceEnded{};
        }
        if (entry->kind != HookCallKind::NativeCall || entry->value != hash) {
            broken(property, entry->at,
                   "expected " + nativeName(hash) + " (" + reason(why) + "), got " +
                       describe(*entry));
        }
        ++next_;
        if (!entry->failure.empty()) {
            // A failure the scenario did not ask for means the game rejected the call itself,
            // which breaks the protocol whether or not a guard would catch it.
            if (!injected(*entry)) {
                broken("hook-protocol", entry->at,
                       "the game refused " + describe(*entry) + ": " + entry->failure);
            }
            if (!guarded_) {
                throw UnguardedFailure{};
            }
            throw GuardedFailure{entry};
        }
        return *entry;
    }

    // The length must match exactly, so a ramp's wait of 100 cannot pass for the wait of 0 that
    // ends a pass.
    void takeWait(std::uint32_t milliseconds, std::string_view property, std::string_view why) {
        const TraceEntry* entry = peek();
        if (entry == nullptr) {
            throw TraceEnded{};
        }
        if (entry->kind != HookCallKind::ScriptWait || entry->value != milliseconds) {
            broken(property, entry->at,
                   "expected scriptWait(" + std::to_string(milliseconds) + ") (" +
                       std::string(why) + "), got " + describe(*entry));
        }
        ++next_;
    }

    // Compares the number of arguments and all 64 bits of each word, so a stray upper half counts
    // as a mismatch.
    void expectArguments(const TraceEntry& entry, std::vector<std::uint64_t> expected) {
        if (entry.arguments != expected) {
            std::string shown;
            for (const std::uint64_t word : entry.arguments) {
                shown += (shown.empty() ? "" : ", ") + sim::hexWord(word);
            }
            broken("hook-protocol", entry.at,
                   nativeName(entry.value) + " called with (" + shown + ")");
        }
    }

    // Setting a timer is accepted only with the single argument 0, which restarts it.
    template <typename Why>
    void takeSetTimer(std::uint64_t hash, std::string_view property, const Why& why) {
        expectArguments(take(hash, property, why), {0});
    }

    // The time window includes its start and excludes its end: a fault from 1000 to 2000 covers a
    // call at 1999 but not one at 2000. The message must match too, so another refusal of the same
    // function in that window is not taken for the fault.
    bool injected(const TraceEntry& entry) const {
        return std::any_of(scenario_.faults.begin(), scenario_.faults.end(),
                           [&entry](const sim::NativeFault& fault) {
                               return fault.hash == entry.value && fault.when.from <= entry.at &&
                                      entry.at < fault.when.to && fault.message == entry.failure;
                           });
    }

    // Subtracts whole seconds of the two clock times rather than rounding the difference. A start
    // at 1999 read at 2000 shows 1 s after one millisecond, while a start at 1000 read at 1999
    // still shows 0. Without a start it gives -1.
    double stopwatchAt(Millis at) const {
        if (!stopwatchStart_) {
            return -1.0;
        }
        return static_cast<double>(at / 1000 - *stopwatchStart_ / 1000);
    }

    // Everything here runs outside the guard, so an injected failure in these calls ends the
    // reading as an unguarded failure.
    void startUp() {
        takeWait(startUpWait, "script-lifetime", "the script begins with a wait of 500 ms");
        guarded_ = false;
        const TraceEntry& player =
            take(h::getPlayerCharacter, "script-lifetime", "the settings start-up");
        player_ = integerResult(player);
        const TraceEntry& set = take(h::setWindSpeed, "speeds-set", "the start-up sets 2.0");
        if (floatArgument(set) != startUpSpeed) {
            broken("speeds-set", set.at, "the start-up set " + describe(set) + ", not 2.0");
        }
        // Set only once the speed of 2.0 has been confirmed, and before "Enabled" is looked at, so
        // a switched-off plugin still counts as started up.
        startedUp_ = true;
        // With "Enabled" off the script must be over: one more call of either kind is a violation,
        // and none is the normal end of the trace.
        if (!settings_.on("Enabled")) {
            if (const TraceEntry* after = peek()) {
                broken("script-lifetime", after->at,
                       "\"Enabled\" is off, yet the script went on with " + describe(*after));
            }
            throw TraceEnded{};
        }
        takeWait(startUpWait, "script-lifetime", "the second wait of the start-up");
        // Read once per run; every later ramp back aims at this speed, whatever the wind was just
        // before the pass that became active.
        startSpeed_ = floatResult(
            take(h::getWindSpeed, "ramp-back", "the start-up reads the speed to return to"));
    }

    // The player is fetched before the guard begins, so a failure there ends the reading, while
    // one in guardedPass is caught and the passes go on.
    void pass() {
        guarded_ = false;
        player_ = integerResult(
            take(h::getPlayerCharacter, "hook-protocol", "every pass begins with the player"));
        // Taken before guardedPass, which changes active_. If a gate call fails, active_ keeps its
        // old value, so the next pass still knows that a ramp back may be due.
        const bool wasActive = active_;
        ++seen_.passes;
        std::string_view endProperty = "gives-way";
        guarded_ = true;
        try {
            // The returned property decides which rule is blamed when something other than the
            // closing wait follows.
            endProperty = guardedPass(wasActive);
        } catch (const GuardedFailure& failure) {
            guard(*failure.entry);
            endProperty = "failure-guard";
        }
        guarded_ = false;
        takeWait(0, endProperty, "every pass ends with a wait of 0");
    }

    // Steps 3 to 6 of a pass; the property that rules what must come next, the pass's wait.
    std::string_view guardedPass(bool wasActive) {
        if (!gatesPass()) {
            // Looked at before the ramp back is expected, so that work done despite a failed gate
            // is reported under "gates" and not as a faulty ramp.
            if (goesOnAsActive()) {
                broken("gates", peek()->at, "the pass went on as active though a gate failed");
            }
            // Cleared before the ramp, so a ramp back cut short by a failure is not expected again
            // on the next pass.
            active_ = false;
            if (wasActive) {
                ++seen_.rampsBack;
                ramp(startSpeed_, "ramp-back", "the gates failed after an active pass");
            }
            return "ramp-back";
        }
        activePass(wasActive);
        return "speeds-set";
    }

    // After a failed gate comes no later gate and no active work: an active pass reads the
    // speed and then timer A, where a ramp back reads the speed and steps.
    bool goesOnAsActive() const {
        if (nextIs(h::isMissionActive) || nextIs(h::isRadarHidden)) {
            return true;
        }
        // Needs two calls of lookahead, because reading the speed alone fits both cases. If the
        // trace ends after that read, the answer is no.
        return nextIs(h::getWindSpeed) && next_ + 1 < calls_.size() &&
               calls_[next_ + 1]->kind == HookCallKind::NativeCall &&
               calls_[next_ + 1]->value == h::readTimerA;
    }

    bool gatesPass() {
        if (!booleanResult(take(h::isTargetPointSet, "gates", "the first gate"))) {
            return false;
        }
        // The call is taken before the setting is tested, since the script asks the game even when
        // the setting makes the answer irrelevant. Swapping the operands would skip the expected
        // call and misread the next one. The third gate depends on the same order.
        if (booleanResult(take(h::isMissionActive, "gates", "the second gate")) &&
            !settings_.on("AllowInMissions")) {
            return false;
        }
        if (!booleanResult(take(h::isRadarHidden, "gates", "the third gate")) &&
            settings_.on("DisableWhenRadarIsVisible")) {
            return false;
        }
        return true;
    }

    // The order is fixed: read the speed, re-aim, start a hint, end a hint, then set or ramp the
    // speed. The hint steps must come before the speed, because they decide which speed is wanted.
    void activePass(bool wasActive) {
        active_ = true;
        ++seen_.activePasses;
        const TraceEntry& read =
            take(h::getWindSpeed, "gates", "an active pass reads the speed after its gates");
        const Millis now = read.at;
        const float current = floatResult(read);
        float wanted = static_cast<float>(settings_.value("NormalWindSpeed"));
        // The first active pass after an inactive one begins with a hint already running and a
        // fresh stopwatch, without a restart of timer B being expected for it.
        if (!wasActive) {
            hintActive_ = true;
            stopwatchStart_ = now;
        }
        reaim(now);
        startHintIfDue(now);
        if (settings_.on("EnalbeHintWind") && hintActive_) {
            // Chosen before endHintIfDue may clear the flag, so the pass in which a hint ends
            // still wants the hint speed; the normal speed is wanted from the next pass on.
            wanted = static_cast<float>(settings_.value("HintWindSpeed"));
            endHintIfDue();
        } else if (nextIs(h::readTimerB)) {
            broken("hint-end", now, "timer B read though no hint raises the wind");
        }
        // A distance of exactly 3 is set in one call: from 2 to 5 there is no ramp, from 1.5 to 5
        // there is one of seven steps. The ramp reads the speed again for itself.
        if (std::fabs(wanted - current) > 3.0f) {
            ramp(wanted, "speeds-set",
                 [&] { return "wanted " + number(wanted) + ", read " + number(current); });
            takeSetTimer(h::setTimerB, "speeds-set", "the clocks restart after a ramp");
            // The time of the timer restart just consumed, not `now`, because the waits of the
            // ramp have moved the clock on since the pass began.
            stopwatchStart_ = calls_[next_ - 1]->at;
            return;
        }
        const TraceEntry& set = take(h::setWindSpeed, "speeds-set", [&] {
            return "wanted " + number(wanted) + " lies within 3 of the " + number(current) +
                   " read";
        });
        if (floatArgument(set) != wanted) {
            broken("speeds-set", set.at,
                   "set " + describe(set) + ", but the pass wants " + number(wanted));
        }
    }

    void reaim(Millis now) {
        const std::int32_t timerA =
            integerResult(take(h::readTimerA, "heading", "every active pass reads timer A"));
        // When no re-aim is due, the next call is only peeked at, so a correct one stays in place
        // for startHintIfDue.
        if (timerA <= reaimAfter) {
            if (nextIs(h::getEntityPosition) || nextIs(h::setWindDirection)) {
                broken("heading", now,
                       "re-aimed though timer A read " + std::to_string(timerA) +
                           ", not more than 500");
            }
            return;
        }
        const auto why = [timerA] {
            return "timer A read " + std::to_string(timerA) + ", more than 500";
        };
        const TraceEntry& player = take(h::getEntityPosition, "heading", why);
        // The handle goes through an unsigned 32-bit type, so a negative one is not sign-extended:
        // -1 is expected as 0xFFFFFFFF in the low half and zeros above.
        expectArguments(player, {low(static_cast<std::uint32_t>(player_)), 1, 0});
        const TraceEntry& target = take(h::getTargetPoint, "heading", why);
        const TraceEntry& direction = take(h::setWindDirection, "heading", why);
        const float heading = floatArgument(direction);
        if (!headingMatches(heading, floatResult(player, 0), floatResult(player, 1),
                            floatResult(target, 0), floatResult(target, 1))) {
            broken("heading", now,
                   "set " + describe(direction) + " for the player at (" +
                       number(floatResult(player, 0)) + ", " + number(floatResult(player, 1)) +
                       ") and the target at (" + number(floatResult(target, 0)) + ", " +
                       number(floatResult(target, 1)) + ")");
        }
        takeSetTimer(h::setTimerA, "heading", "timer A restarts after a re-aim");
        ++seen_.reaims;
    }

    // Runs on every active pass, even with "EnalbeHintWind" off, and also while a hint is running;
    // a press then starts the hint's time again.
    void startHintIfDue(Millis now) {
        const TraceEntry& hash =
            take(h::hashName, "hook-protocol", "the control is hashed on every active pass");
        // The name is checked through the hash the game returned, and that same hash must then be
        // passed on to the control poll.
        if (low(hash.served[0]) != sim::nameHash("INPUT_REVEAL_HUD")) {
            broken("hook-protocol", now, "hashName was not asked for \"INPUT_REVEAL_HUD\"");
        }
        const TraceEntry& pressed = take(h::isControlJustPressed, "hint-start",
                                         "the control is polled on every active pass");
        expectArguments(pressed, {0, low(hash.served[0])});
        const bool press = booleanResult(pressed);
        const double elapsed = stopwatchAt(now);
        const std::int32_t interval = settings_.value("AutomaticTriggersInterval");
        const auto why = [&] {
            return press ? std::string("the reveal-HUD control was just pressed")
                         : "the stopwatch shows " + number(elapsed) + " s of an interval of " +
                               std::to_string(interval) + " s";
        };
        // A hint is due as soon as the stopwatch reaches the interval: with 30, a reading of 29
        // waits and 30 starts one. A press starts one at any reading.
        if (!press && elapsed < static_cast<double>(interval)) {
            if (nextIs(h::setTimerB)) {
                broken("hint-start", now, "a hint started, but " + why());
            }
            return;
        }
        takeSetTimer(h::setTimerB, "hint-start", [&] { return "a hint is due: " + why(); });
        stopwatchStart_ = now;
        hintActive_ = true;
        ++seen_.hintStarts;
    }

    void endHintIfDue() {
        const TraceEntry& timer =
            take(h::readTimerB, "hint-end", "a hint runs with \"EnalbeHintWind\" on");
        const std::int32_t timerB = integerResult(timer);
        // Widened before multiplying, because a duration above 2147483 s times 1000 no longer fits
        // in 32 bits. The hint ends only past the limit: with a duration of 5, timer B at 5000
        // lets it run and 5001 ends it.
        const std::int64_t limit = std::int64_t{settings_.value("HintDuration")} * 1000;
        const auto reading = [timerB, limit] {
            return "timer B read " + std::to_string(timerB) +
                   " against \"HintDuration\" x 1000 = " + std::to_string(limit);
        };
        if (timerB <= limit) {
            if (nextIs(h::setTimerB)) {
                broken("hint-end", timer.at, "the hint ended, but " + reading());
            }
            return;
        }
        hintActive_ = false;
        takeSetTimer(h::setTimerB, "hint-end", [&] { return "the hint ends: " + reading(); });
        stopwatchStart_ = timer.at;
        ++seen_.hintEnds;
    }

    // A ramp to `target`, restated: one reading, then steps of 0.5 in single precision, each
    // followed by a wait of 100 ms, while the distance is at least a step and a step still moves
    // the speed.
    template <typename Why>
    void ramp(float target, std::string_view property, const Why& why) {
        const TraceEntry& read = take(h::getWindSpeed, property, [&] {
            return "a ramp reads the speed once: " + reason(why);
        });
        float current = floatResult(read);
        const float start = current;
        const auto toward = [target, start] {
            return " toward " + number(target) + " from " + number(start);
        };
        // Closer than one step, the ramp is the reading alone: from 2.3 toward 2.5 no speed is
        // set.
        if (std::fabs(target - current) < rampStep) {
            return endOfRamp(current, property, toward);
        }
        // The direction is fixed once. Stepping stops when less than a step is left, so the ramp
        // never passes its target and may end short of it: from 2.2 toward 5 the last step is
        // about 4.7, and the next active pass can set 5 directly.
        const float increment = target - current > 0.0f ? rampStep : -rampStep;
        do {
            const float stepped = current + increment;
            if (stepped == current) {
                // Beyond 2^23 a half step no longer moves a float: the ramp stops there.
                return endOfRamp(current, property, toward);
            }
            // The sum is carried on in single precision, rounding included, which is what allows
            // the exact comparison with the speed that was set.
            current = stepped;
            const TraceEntry& set =
                take(h::setWindSpeed, property, [&] { return "a ramp step" + toward(); });
            if (floatArgument(set) != current) {
                broken(property, set.at,
                       "ramp step " + describe(set) + ", expected " + number(current) + toward());
            }
            takeWait(rampWait, property, "every ramp step is followed by a wait of 100 ms");
            ++seen_.rampSteps;
        } while (std::fabs(target - current) >= rampStep);
        endOfRamp(current, property, toward);
    }

    template <typename Toward>
    void endOfRamp(float last, std::string_view property, const Toward& toward) {
        // No valid path sets the speed right after a ramp: an active pass restarts timer B and a
        // ramp back goes to the closing wait. A speed set here is therefore one step too many.
        if (nextIs(h::setWindSpeed)) {
            const TraceEntry& set = *peek();
            broken(property, set.at,
                   "the ramp" + toward() + " went on with " + describe(set) + " after " +
                       number(last) +
                       (floatArgument(set) == last ? ", a step that does not move the speed"
                                                   : ", past its end"));
        }
    }

    void guard(const TraceEntry& failed) {
        ++guardedFailures_;
        ++seen_.caughtFailures;
        // Showing the message is itself not guarded, so a failure in these calls ends the reading
        // instead of leading to a second message.
        guarded_ = false;
        const std::string why = failed.failure + " in " + nativeName(failed.value);
        const TraceEntry& text =
            take(h::makeLiteralText, "failure-guard", "a caught failure is shown: " + why);
        if (text.arguments.empty() || text.arguments[0] != 10) {
            broken("hook-protocol", text.at, "makeLiteralText without the fixed 10 first");
        }
        const TraceEntry& step1 =
            take(h::displayTextStep1, "failure-guard", "the text is shown in three steps");
        // The text handle returned by makeLiteralText must be passed on unchanged.
        expectArguments(step1, {text.served[0]});
        take(h::displayTextStep2, "failure-guard", "the text is shown in three steps");
        take(h::displayTextStep3, "failure-guard", "the text is shown in three steps");
        // Caught failures and shown messages are paired by order: the first failure belongs to
        // index 0. The counter was raised above, so the subtraction cannot wrap around. A missing
        // message is reported like a wrong one.
        const std::size_t shown = guardedFailures_ - 1;
        if (shown >= outcome_.shown.size() || outcome_.shown[shown].text != failed.failure) {
            broken("failure-guard", failed.at,
                   "the screen did not show the message \"" + failed.failure + "\"");
        }
    }

    const sim::Scenario& scenario_;
    const RunOutcome& outcome_;
    const SettingsReference& settings_;
    std::vector<const TraceEntry*> calls_;
    // Index of the first call not yet consumed; it only moves forward.
    std::size_t next_ = 0;
    std::vector<Violation> violations_;
    // Whether a failing call would land in the guard at this point of the script; take chooses its
    // exception by it.
    bool guarded_ = false;
    bool startedUp_ = false;
    bool unguardedFailure_ = false;
    std::size_t guardedFailures_ = 0;
    // Fetched anew at the start of each pass and expected as the entity whose position a re-aim
    // asks for.
    std::int32_t player_ = 0;
    float startSpeed_ = 0.0f;
    bool active_ = false;
    bool hintActive_ = false;
    // Empty until the first active pass; restarted when a hint starts or ends, after a ramp to the
    // wanted speed, and when the script becomes active again.
    std::optional<Millis> stopwatchStart_;
    Coverage seen_;
};

} // namespace

CallReading readCalls(const sim::Scenario& scenario, const RunOutcome& outcome,
                      const SettingsReference& settings) {
    TraceReader reader(scenario, outcome, settings);
    reader.read();
    // The values follow the field order of CallReading. The last two are both bool, so swapping
    // them would still compile.
    return {reader.violations(), reader.seen(), reader.guardedFailures(), reader.startedUp(),
            reader.unguardedFailure()};
}

} // namespace tolvane::explore
