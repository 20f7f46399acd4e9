/*
 * Judges a finished run against the plugin's promises and gathers each breach as a Violation.
 * checkProperties works out from the scenario's settings file what the settings store and the log
 * should hold, has readCalls follow the calls, and then runs four checks over the same outcome,
 * which append to one list. What the reader found steers the later checks: without a start-up, or
 * after an unguarded failure, some expectations no longer hold, so those checks return early or
 * stay silent.
 */
#include "Properties.h"

#include "CallReader.h"
#include "SettingsReference.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tolvane::explore {

namespace {

using sim::HookCallKind;
using sim::Millis;
using sim::TraceEntry;

// The checks name a property by writing its name again as a literal, and nothing ties the two
// together, so a renamed entry needs the same change at each place that reports it.
constexpr std::array propertyList{
    Property{"hook-protocol",
             "the hook is used as it must be: registrations in order, every game call known, "
             "with its arguments (the fixed ones included) in the right form"},
    Property{"script-lifetime",
             "the script waits 500 ms, loads its settings and sets 2.0; it ends there exactly "
             "when \"Enabled\" is off, and otherwise is still running when the run ends"},
    Property{"gives-way",
             "the plugin always gives way again: at most 32 game calls between two waits, each "
             "wait honoured, and the host's watchdog never has to abandon it"},
    Property{"gates",
             "a pass is active exactly when a target is set, no mission runs (unless allowed) "
             "and the radar is hidden (unless that condition is off)"},
    Property{"speeds-set",
             "every speed set is the start-up 2.0, the wanted speed of an active pass within 3 "
             "of the speed it read, or a step of a ramp that moves by 0.5 toward its target, "
             "never past it, each step followed by a wait of 100 ms"},
    Property{"heading",
             "the direction is set only on active passes, only after timer A read more than "
             "500, to the bearing from the target to the player that pass got, in whole degrees"},
    Property{"ramp-back",
             "after the gates fail, one ramp back to the speed read at start-up, then nothing "
             "until active again"},
    Property{"hint-start",
             "a hint starts on a reveal-HUD press, on activation, and at the first pass on which "
             "the stopwatch (whole seconds since the last activation, hint start, hint end or "
             "ramp) shows the interval; at no other pass"},
    Property{"hint-end",
             "a hint ends on the first pass on which timer B reads more than \"HintDuration\" "
             "x 1000, and not before"},
    Property{"failure-guard",
             "a game function failing inside a pass never ends the script: the log gets "
             "\"Something wrong happened\", the message is shown on screen, the pass ends"},
    Property{"settings-and-log",
             "the settings store and Tolvane.log after loading are what the line rules make of "
             "the settings file, and every log line is stamped"},
};

// The same 32 stands in the promise of gives-way above; the two change together.
constexpr std::size_t mostCallsBetweenWaits = 32;

bool isWatchdog(const sim::HostError& error) {
    return error.message.find("without giving way") != std::string::npos;
}
bool isEscape(const sim::HostError& error) {
    return error.message.starts_with("the script let");
}

// Sorts the host's own errors into properties, then looks at the two ends of the trace. An escape
// error is passed over when the reader has already seen an unguarded failure, since it follows
// from that failure; without one it counts as a breach like other host errors.
void checkHost(const RunOutcome& outcome, bool unguardedFailure, std::vector<Violation>& found) {
    for (const sim::HostError& error : outcome.errors) {
        if (isWatchdog(error)) {
            found.push_back({"gives-way", error.at, error.message});
        } else if (!(unguardedFailure && isEscape(error))) {
            found.push_back({"hook-protocol", error.at, "host error: " + error.message});
        }
    }
    const auto& trace = outcome.trace;
    const bool registered = trace.size() >= 2 && trace[0].kind == HookCallKind::ScriptRegister &&
                            trace[1].kind == HookCallKind::KeyboardHandlerRegister;
    // At least four entries keep the closing pair apart from the opening pair, and the size is
    // tested first so that the index below cannot wrap on an empty trace.
    const bool unregistered = trace.size() >= 4 &&
                              trace[trace.size() - 2].kind == HookCallKind::ScriptUnregister &&
                              trace.back().kind == HookCallKind::KeyboardHandlerUnregister;
    if (!registered || !unregistered) {
        found.push_back({"hook-protocol", 0,
                         "load must register the script and then the keyboard handler, unload "
                         "remove them in the same order"});
    }
}

// Walks the trace once with a counter that each wait sets back to 0. Only waits and game calls
// matter; other hook calls neither count nor end a wait. It stops at the first breach, so a run
// yields at most one violation from here.
void checkGivingWay(const RunOutcome& outcome, std::vector<Violation>& found) {
    std::size_t calls = 0;
    const TraceEntry* lastWait = nullptr;
    for (const TraceEntry& entry : outcome.trace) {
        if (entry.kind == HookCallKind::ScriptWait) {
            calls = 0;
            lastWait = &entry;
            continue;
        }
        if (entry.kind != HookCallKind::NativeCall) {
            continue;
        }
        if (lastWait != nullptr) {
            // A wait of 0 still has to last 1 ms: one made at 1000 is due at 1001, while a wait of
            // 100 made there is due at 1100.
            const Millis due =
                lastWait->at + std::max<Millis>(static_cast<Millis>(lastWait->value), 1);
            if (entry.at < due) {
                found.push_back({"gives-way", entry.at,
                                 "resumed before its scriptWait(" +
                                     std::to_string(lastWait->value) + ") of " +
                                     std::to_string(lastWait->at) + " ms was over"});
                return;
            }
            lastWait = nullptr;
        }
        // The 32nd call since the last wait still passes and the 33rd is reported.
        if (++calls > mostCallsBetweenWaits) {
            found.push_back({"gives-way", entry.at,
                             "more than " + std::to_string(mostCallsBetweenWaits) +
                                 " game calls without giving way"});
            return;
        }
    }
}

void checkLifetime(const RunOutcome& outcome, const SettingsReference& settings,
                   const CallReading& reader, std::vector<Violation>& found) {
    // The state at the end says something about "Enabled" only when the reader saw a start-up and
    // no unguarded failure, which could have ended the script by itself.
    if (!reader.startedUp || reader.unguardedFailure) {
        return;
    }
    const bool finished = outcome.stateAtEnd == sim::ScriptState::Finished;
    if (settings.on("Enabled") && outcome.stateAtEnd != sim::ScriptState::Waiting) {
        found.push_back({"script-lifetime", outcome.endedAt,
                         finished ? "the script ended although \"Enabled\" is on"
                                  : "the script was not waiting when the run ended"});
    }
    if (!settings.on("Enabled") && !finished) {
        found.push_back({"script-lifetime", outcome.endedAt,
                         "\"Enabled\" is off, yet the script had not ended"});
    }
}

// The log's messages, each line's stamp checked and taken off. The plugin writes a line end
// of LF, or CR LF where text mode adds the CR; no message ends with CR.
std::optional<std::vector<std::string>> logMessages(std::string_view log) {
    std::vector<std::string> messages;
    while (!log.empty()) {
        const std::size_t end = log.find('\n');
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        std::string_view line = log.substr(0, end);
        log.remove_prefix(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // [day/month/year hour:minute:second] message
        const std::size_t close = line.find("] ");
        if (!line.starts_with('[') || close == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view stamp = line.substr(1, close - 1);
        int fields = 0;
        bool digits = false;
        for (const char character : stamp) {
            const bool digit = character >= '0' && character <= '9';
            const bool separator = character == '/' || character == ' ' || character == ':';
            if (!digit && !separator) {
                return std::nullopt;
            }
            // A field begins where a digit follows a non-digit, so 1/2/34 5:06:07 counts 6
            // whatever the width of each number.
            if (digit && !digits) {
                ++fields;
            }
            digits = digit;
        }
        if (fields != 6) {
            return std::nullopt;
        }
        messages.emplace_back(line.substr(close + 2));
    }
    return messages;
}

void checkSettingsAndLog(const RunOutcome& outcome, const SettingsReference& settings,
                         const CallReading& reader, std::vector<Violation>& found) {
    if (!reader.startedUp) {
        return;
    }
    if (outcome.settingsStore != settings.store) {
        std::string difference;
        // Looks for the first expected name that is absent or holds another value. When there is
        // none, yet the stores differ, the difference can only be names that were not expected.
        for (const auto& [name, value] : settings.store) {
            const auto stored = outcome.settingsStore.find(name);
            if (stored == outcome.settingsStore.end() || stored->second != value) {
                difference = "\"" + name + "\" should hold " + std::to_string(value);
                break;
            }
        }
        found.push_back(
            {"settings-and-log", 0,
             "the settings store is not the line rules' result" +
                 (difference.empty() ? std::string(": it holds extra names") : ": " + difference)});
    }
    // The loading messages come first, then one line for each failure the reader saw caught: 2
    // messages and 3 failures make 5 expected lines.
    std::vector<std::string> expected = settings.logMessages;
    expected.insert(expected.end(), reader.caughtFailures, "Something wrong happened");
    const auto messages = logMessages(outcome.log);
    // Past a broken rule or an unguarded failure, the failures the log should hold are unknown.
    const bool failuresKnown = !reader.unguardedFailure && reader.violations.empty();
    // A bad stamp is reported in any case, since it does not depend on how many failures were
    // expected.
    if (!messages) {
        found.push_back({"settings-and-log", 0, "Tolvane.log has a line without its stamp"});
    } else if (*messages != expected && failuresKnown) {
        std::size_t line = 0;
        while (line < messages->size() && line < expected.size() &&
               (*messages)[line] == expected[line]) {
            ++line;
        }
        found.push_back(
            {"settings-and-log", 0,
             "Tolvane.log line " + std::to_string(line + 1) + ": expected \"" +
                 (line < expected.size() ? expected[line] : std::string("(no line)")) +
                 "\", got \"" +
                 (line < messages->size() ? (*messages)[line] : std::string("(no line)")) + "\""});
    }
}

} // namespace

// The list has static storage, so the span stays valid for the whole program.
std::span<const Property> properties() {
    return propertyList;
}

// Tally::add sums runs through this, so a counter added to Coverage but not here would be missing
// from the totals.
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

Verdict checkProperties(const sim::Scenario& scenario, const RunOutcome& outcome) {
    const SettingsReference settings = referenceSettings(scenario.settingsFile);
    const CallReading reader = readCalls(scenario, outcome, settings);
    // What broke first in the calls comes first: it explains what the other checks see.
    std::vector<Violation> found = reader.violations;
    checkHost(outcome, reader.unguardedFailure, found);
    checkGivingWay(outcome, found);
    checkLifetime(outcome, settings, reader, found);
    checkSettingsAndLog(outcome, settings, reader, found);
    // The coverage is returned even when violations were found; it then counts what the reader
    // followed before it stopped.
    return {found, reader.seen};
}

} // namespace tolvane::explore
