#include "Findings.h"

#include "NameHints.h"
#include "SettingsDefaults.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace tolvane {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view blanks = " \t\v\f\r";
constexpr char endOfText = '\x1A';
constexpr std::string_view numberMessageEnd = ", value is not a number.";

std::string quoted(std::string_view name) {
    return '"' + visibleName(name) + '"';
}

bool isBlank(char byte) {
    return blanks.find(byte) != std::string_view::npos;
}

std::int32_t builtInValue(std::string_view name) {
    const auto found = std::ranges::find(SettingsDefaults, name, &DefaultSetting::name);
    return found == SettingsDefaults.end() ? -1 : found->value;
}

// ---- names that nothing reads -------------------------------------------------------------

// The name a writer most likely meant, with what keeps the plugin from reading it that way.
struct NameCore {
    std::string_view core;
    std::vector<std::string> reasons;
};

// The text without blanks at either end; whether there were any.
bool trimBlanks(std::string_view& text) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        const bool hadBlanks = !text.empty();
        text = {};
        return hadBlanks;
    }
    const std::size_t last = text.find_last_not_of(blanks);
    const bool hadBlanks = first != 0 || last + 1 != text.size();
    text = text.substr(first, last + 1 - first);
    return hadBlanks;
}

NameCore nameCore(std::string_view name) {
    NameCore result{name, {}};
    if (result.core.starts_with(byteOrderMark)) {
        result.core.remove_prefix(byteOrderMark.size());
        result.reasons.emplace_back("begins with the byte-order mark");
    }
    if (trimBlanks(result.core)) {
        result.reasons.emplace_back("has blanks around it");
    }
    if (result.core.starts_with('#')) {
        result.core.remove_prefix(1);
        trimBlanks(result.core);
        result.reasons.emplace_back("begins with \"#\" (comments begin with \";\")");
    }
    return result;
}

std::string joined(const std::vector<std::string>& reasons) {
    std::string text;
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        text += i == 0 ? "" : (i + 1 == reasons.size() ? " and " : ", ");
        text += reasons[i];
    }
    return text;
}

std::string unreadNameWarning(std::string_view name) {
    if (name.empty()) {
        return "nothing reads a setting with an empty name";
    }
    const NameCore core = nameCore(name);
    const std::string why = joined(core.reasons);
    if (!core.reasons.empty() && !core.core.empty() && builtInValue(core.core) >= 0) {
        return "the name " + quoted(name) + " " + why + ", so the plugin stores it apart from " +
               quoted(core.core) + ", which keeps its value";
    }
    std::string text = "nothing reads the name " + quoted(name);
    if (!core.reasons.empty()) {
        text += ", which " + why;
    }
    if (const auto nearest = nearestKnownName(core.core)) {
        text += "; did you mean " + quoted(*nearest) + "?";
        if (nameDistance(core.core, *nearest) == 0) {
            text += " (names are case-sensitive)";
        }
    }
    return text;
}

std::string storedOnlyWarning(std::string_view name) {
    if (name == "AutomaticallyTriggerHints") {
        return "\"AutomaticallyTriggerHints\" is stored but nothing reads it: automatic hints "
               "cannot be switched off (a long \"AutomaticTriggersInterval\" makes them rare)";
    }
    return quoted(name) + " is stored but nothing reads it: it has no effect";
}

// ---- rejected lines -----------------------------------------------------------------------

std::string rejectedNumberHint(std::string_view line) {
    const std::size_t equals = line.find('=');
    const std::string_view name = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (value.empty()) {
        return "the value is missing";
    }
    if (std::ranges::all_of(value, [](char byte) { return byte >= '0' && byte <= '9'; })) {
        return "the value is larger than 2147483647, the most a setting can hold";
    }
    if (value.find('\r') != std::string_view::npos) {
        return "the value holds a carriage return that no line feed follows";
    }
    if (isBlank(value.front()) || (!name.empty() && isBlank(name.back()))) {
        return "no blanks are allowed around \"=\"";
    }
    if (value.find_first_of(";#/") != std::string_view::npos) {
        return "no comment may follow a value; put it on a line of its own that begins with "
               "\";\"";
    }
    if (value.front() == '-' || value.front() == '+') {
        return "the value takes digits only, without a sign";
    }
    if (isBlank(value.back())) {
        return "no blanks are allowed after the value";
    }
    return "the value takes digits only, from 0 to 2147483647";
}

std::string rejectedFormatHint(std::string_view line, std::size_t number) {
    if (line.find('\r') != std::string_view::npos) {
        return "the line holds a carriage return that no line feed follows; the plugin ends "
               "lines at line feeds only";
    }
    if (number == 1 && line.starts_with(byteOrderMark)) {
        return "the byte-order mark before it keeps the plugin from seeing a comment or header";
    }
    const std::size_t equalSigns = static_cast<std::size_t>(std::ranges::count(line, '='));
    if (equalSigns == 0) {
        const std::size_t first = line.find_first_not_of(blanks);
        if (first != 0 && first != std::string_view::npos &&
            std::string_view{"/;[\\"}.find(line[first]) != std::string_view::npos) {
            return "a comment or header must begin with \"" + std::string(1, line[first]) +
                   "\" as its very first byte";
        }
        return "the line is not of the form name=value";
    }
    if (equalSigns == 1) { // "name=" is the one piece "name"
        return "the value is missing";
    }
    return "a setting line takes exactly one \"=\"";
}

std::string rejectedHint(std::string_view line, const std::string& message, std::size_t number) {
    return message.ends_with(numberMessageEnd) ? rejectedNumberHint(line)
                                               : rejectedFormatHint(line, number);
}

// ---- the settings in force ----------------------------------------------------------------

std::vector<std::string> combinationWarnings(const SettingsStore& settings) {
    const auto value = [&](const char* name) { return settings.at(name); };
    std::vector<std::string> warnings;
    if (value("Enabled") == 0) {
        warnings.emplace_back("\"Enabled\" is 0: the plugin sets the wind speed to 2 once at "
                              "start-up and then does nothing");
    }
    if (value("EnalbeHintWind") == 0) {
        warnings.emplace_back("\"EnalbeHintWind\" is 0: hints never raise the wind, which "
                              "only points the way at \"NormalWindSpeed\"");
    }
    const std::int32_t interval = value("AutomaticTriggersInterval");
    const std::int32_t duration = value("HintDuration");
    if (interval <= duration) {
        warnings.push_back("\"AutomaticTriggersInterval\" (" + std::to_string(interval) +
                           ") is not longer than \"HintDuration\" (" + std::to_string(duration) +
                           "): once a hint starts it never ends, and the wind stays at "
                           "\"HintWindSpeed\"");
    } else if (duration == 0) {
        warnings.emplace_back("\"HintDuration\" is 0: a hint ends as soon as the wind has "
                              "reached \"HintWindSpeed\", and the wind falls straight back");
    }
    if (value("HintWindSpeed") == value("NormalWindSpeed")) {
        warnings.push_back("\"HintWindSpeed\" equals \"NormalWindSpeed\" (" +
                           std::to_string(value("NormalWindSpeed")) +
                           "): hints do not change the wind speed");
    }
    return warnings;
}

bool holdsOnlyBlanks(std::string_view bytes) {
    return std::ranges::all_of(
        bytes, [](char byte) { return isBlank(byte) || byte == '\n' || byte == endOfText; });
}

} // namespace

std::string visibleName(std::string_view name) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const char byte : name) {
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 0x20 && code < 0x7F) {
            text += byte;
        } else {
            text += "\\x";
            text += hexDigits[code >> 4];
            text += hexDigits[code & 0xF];
        }
    }
    return text;
}

std::vector<Finding> findSettingsProblems(std::string_view bytes, const PluginReading& reading) {
    std::vector<Finding> findings;
    const auto warn = [&](std::size_t line, std::string text) {
        findings.push_back({Finding::Kind::Warning, line, std::move(text)});
    };
    if (bytes.starts_with(byteOrderMark)) {
        warn(1, "the file begins with a byte-order mark, which the plugin reads as part of "
                "line 1; save the file without one (as ANSI, or as UTF-8 without BOM)");
    }
    const std::vector<LineOutcome>& outcomes = reading.outcomes;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const std::size_t number = i + 1;
        const LineOutcome& outcome = outcomes[i];
        if (outcome.kind == LineOutcome::Kind::Rejected) {
            findings.push_back({Finding::Kind::Rejected, number,
                                rejectedHint(reading.lines[i], outcome.message, number)});
            continue;
        }
        if (outcome.kind != LineOutcome::Kind::Assigned) {
            continue;
        }
        if (isStoredOnlySetting(outcome.name)) {
            if (outcome.value != builtInValue(outcome.name)) {
                warn(number, storedOnlyWarning(outcome.name));
            }
        } else if (!isReadSetting(outcome.name)) {
            warn(number, unreadNameWarning(outcome.name));
        }
        const auto later = std::find_if(outcomes.begin() + static_cast<std::ptrdiff_t>(number),
                                        outcomes.end(), [&](const LineOutcome& other) {
                                            return other.kind == LineOutcome::Kind::Assigned &&
                                                   other.name == outcome.name;
                                        });
        if (later != outcomes.end()) {
            warn(number, quoted(outcome.name) + " is set again on line " +
                             std::to_string(later - outcomes.begin() + 1) +
                             ", and only the last line counts");
        }
    }
    if (const std::size_t stop = bytes.find(endOfText);
        stop != std::string_view::npos && !holdsOnlyBlanks(bytes.substr(stop))) {
        warn(reading.lines.size(), "byte 0x1A (Ctrl-Z) ends the text for the plugin, which "
                                   "reads nothing after it");
    }
    for (std::string& text : combinationWarnings(reading.settings)) {
        warn(0, std::move(text));
    }
    return findings;
}

} // namespace tolvane
