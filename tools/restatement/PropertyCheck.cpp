#include "PropertyCheck.h"

#include "PluginRules.h"

#include <algorithm>

namespace tolvane::restatement {

namespace {

using sim::CallRecord;
using sim::HookCallKind;
using sim::Millis;

constexpr std::size_t stampFields = 6; // day, month, year, hour, minute, second
constexpr std::string_view caughtFailureMessage = "Something wrong happened";

// The host's errors: the watchdog breaks gives-way; any other error the hook's protocol, but
// for the escape of a failure no guard catches, which the calls already account for.
void checkHost(std::span<const sim::HostError> errors, bool unguardedFailure,
               std::vector<Violation>& found) {
    for (const sim::HostError& error : errors) {
        if (error.kind == sim::HostErrorKind::Abandoned) {
            found.push_back({PropertyName::GivesWay, error.at, error.message});
        } else if (!(unguardedFailure && error.kind == sim::HostErrorKind::ExceptionEscaped)) {
            found.push_back({PropertyName::HookProtocol, error.at, "host error: " + error.message});
        }
    }
}

// The script is still waiting at the end when "Enabled" is on, and has ended when it is off.
void checkLifetime(const run::RunRecord& end, const SettingsReference& settings,
                   const CallReader& calls, std::vector<Violation>& found) {
    if (!calls.startedUp() || calls.unguardedFailure()) {
        return;
    }
    const bool enabled = settings.on(Setting::Enabled);
    const bool finished = end.stateAtEnd == sim::ScriptState::Finished;
    if (enabled && end.stateAtEnd != sim::ScriptState::Waiting) {
        found.push_back({PropertyName::ScriptLifetime, end.endedAt,
                         finished ? "the script ended although \"Enabled\" is on"
                                  : "the script was not waiting when the run ended"});
    }
    if (!enabled && !finished) {
        found.push_back({PropertyName::ScriptLifetime, end.endedAt,
                         "\"Enabled\" is off, yet the script had not ended"});
    }
}

// Whether this is a log stamp's inside: six runs of digits between '/', ' ' and ':'.
bool isStamp(std::string_view stamp) {
    std::size_t fields = 0;
    bool digits = false;
    for (const char character : stamp) {
        const bool digit = character >= '0' && character <= '9';
        const bool separator = character == '/' || character == ' ' || character == ':';
        if (!digit && !separator) {
            return false;
        }
        if (digit && !digits) {
            ++fields;
        }
        digits = digit;
    }
    return fields == stampFields;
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
        if (!line.starts_with('[') || close == std::string_view::npos ||
            !isStamp(line.substr(1, close - 1))) {
            return std::nullopt;
        }
        messages.emplace_back(line.substr(close + 2));
    }
    return messages;
}

// The plugin's store is the one the restated line rules make of the file.
void checkStore(const run::RunRecord& end, const SettingsReference& settings,
                std::vector<Violation>& found) {
    if (end.settingsStore == settings.store) {
        return;
    }
    std::string difference = ": it holds extra names";
    for (const auto& [name, value] : settings.store) {
        const auto stored = end.settingsStore.find(name);
        if (stored == end.settingsStore.end() || stored->second != value) {
            difference = ": \"" + name + "\" should hold " + std::to_string(value);
            break;
        }
    }
    found.push_back({PropertyName::SettingsAndLog, 0,
                     "the settings store is not the line rules' result" + difference});
}

// The log holds what loading writes, then a line for each failure the guard caught. Past a
// broken rule or an unguarded failure that number is unknown, so any number of them will do.
void checkLog(const run::RunRecord& end, const SettingsReference& settings, const CallReader& calls,
              std::vector<Violation>& found) {
    const auto messages = logMessages(end.log);
    if (!messages) {
        found.push_back(
            {PropertyName::SettingsAndLog, 0, "Tolvane.log has a line without its stamp"});
        return;
    }
    const bool failuresKnown = !calls.unguardedFailure() && !calls.violation();
    const std::size_t loading = settings.logMessages.size();
    const std::size_t failures = failuresKnown                ? calls.seen().caughtFailures
                                 : messages->size() > loading ? messages->size() - loading
                                                              : 0;
    std::vector<std::string> expected = settings.logMessages;
    expected.insert(expected.end(), failures, std::string(caughtFailureMessage));
    if (*messages == expected) {
        return;
    }
    std::size_t line = 0;
    while (line < messages->size() && line < expected.size() &&
           (*messages)[line] == expected[line]) {
        ++line;
    }
    const auto shown = [line](const std::vector<std::string>& lines) {
        return line < lines.size() ? lines[line] : std::string("(no line)");
    };
    found.push_back({PropertyName::SettingsAndLog, 0,
                     "Tolvane.log line " + std::to_string(line + 1) + ": expected \"" +
                         shown(expected) + "\", got \"" + shown(*messages) + "\""});
}

} // namespace

PropertyCheck::PropertyCheck(const sim::Scenario& scenario,
                             const std::vector<sim::ShownText>& shown)
    : settings_(referenceSettings(scenario.settingsFile)), calls_(scenario, settings_, shown),
      labels_(scenario) {}

void PropertyCheck::read(const CallRecord& entry) {
    if (hookCalls_ < firstKinds_.size()) {
        firstKinds_[hookCalls_] = entry.kind;
    }
    ++hookCalls_;
    lastKinds_ = {lastKinds_[1], entry.kind};
    calls_.read(entry);
    labels_.read(entry);
    if (!givingWay_) {
        checkGivingWay(entry);
    }
}

void PropertyCheck::enterPhase(run::RunPhase phase) {
    labels_.enterPhase(phase);
}

void PropertyCheck::endScript(const run::ScriptEnd& end) {
    labels_.endScript(end);
}

// The violations of giving way, made apart from the check that every call passes through, which
// then needs none of their strings' registers and clean-ups.
[[gnu::cold]] Violation PropertyCheck::resumedEarly(const Wait& wait, Millis at) {
    return Violation{PropertyName::GivesWay, at,
                     "resumed before its scriptWait(" + std::to_string(wait.milliseconds) +
                         ") of " + std::to_string(wait.at) + " ms was over"};
}

[[gnu::cold]] Violation PropertyCheck::tooManyCalls(Millis at) {
    return Violation{PropertyName::GivesWay, at,
                     "more than " + std::to_string(mostCallsBetweenWaits) +
                         " game calls without giving way"};
}

// At most mostCallsBetweenWaits game calls between two waits, and none before a wait is over.
void PropertyCheck::checkGivingWay(const CallRecord& entry) {
    if (entry.kind == HookCallKind::ScriptWait) {
        callsSinceWait_ = 0;
        lastWait_ = Wait{entry.at, entry.value};
        return;
    }
    if (entry.kind != HookCallKind::GameCall) {
        return;
    }
    if (lastWait_) {
        const Millis due =
            lastWait_->at + std::max<Millis>(static_cast<Millis>(lastWait_->milliseconds), 1);
        if (entry.at < due) {
            givingWay_ = resumedEarly(*lastWait_, entry.at);
            return;
        }
        lastWait_.reset();
    }
    if (++callsSinceWait_ > mostCallsBetweenWaits) {
        givingWay_ = tooManyCalls(entry.at);
    }
}

PropertyResults PropertyCheck::results(const run::RunRecord& end) const {
    std::vector<Violation> found;
    if (std::optional<Violation> inCalls = calls_.violation()) {
        found.push_back(std::move(*inCalls));
    }
    if (!end.cycles.empty()) {
        checkHost(end.cycles.back().hostErrors, calls_.unguardedFailure(), found);
    }
    const bool registered = hookCalls_ >= 2 && firstKinds_[0] == HookCallKind::ScriptRegister &&
                            firstKinds_[1] == HookCallKind::KeyboardHandlerRegister;
    const bool unregistered = hookCalls_ >= 4 && lastKinds_[0] == HookCallKind::ScriptUnregister &&
                              lastKinds_[1] == HookCallKind::KeyboardHandlerUnregister;
    if (!registered || !unregistered) {
        found.push_back({PropertyName::HookProtocol, 0,
                         "load must register the script and then the keyboard handler, unload "
                         "remove them in the same order"});
    }
    if (givingWay_) {
        found.push_back(*givingWay_);
    }
    checkLifetime(end, settings_, calls_, found);
    if (calls_.startedUp()) {
        checkStore(end, settings_, found);
        checkLog(end, settings_, calls_, found);
    }
    if (std::optional<Violation> label = labels_.violationAtEnd(end.endedAt)) {
        found.push_back(std::move(*label));
    }
    return {found, calls_.seen(), end.endedAt};
}

} // namespace tolvane::restatement
