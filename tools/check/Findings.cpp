#include "Findings.h"

#include "NameHints.h"
#include "SettingsDefaults.h"
#include "TerminalText.h"
#include "TextFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace tolvane {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view blanks = " \t\v\f\r";
constexpr char endOfText = '\x1A';
constexpr std::size_t quotedWidth = 60; // characters of a quoted name before it is cut
constexpr std::array<std::string_view, 6> switchWords{"yes", "no", "true", "false", "on", "off"};
// The built-in settings that hold an amount rather than a switch.
constexpr std::array<std::string_view, 4> numberSettings{
    "HintDuration", "NormalWindSpeed", "HintWindSpeed", "AutomaticTriggersInterval"};

std::string quoted(std::string_view name) {
    return '"' + terminalTextCut(name, quotedWidth) + '"';
}

bool isBlank(char byte) {
    return blanks.find(byte) != std::string_view::npos;
}

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

std::int32_t builtInValue(std::string_view name) {
    const auto found = std::ranges::find(SettingsDefaults, name, &DefaultSetting::name);
    return found == SettingsDefaults.end() ? -1 : found->value;
}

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

// ---- names that nothing reads -------------------------------------------------------------

// The name a writer most likely meant, with what keeps the plugin from reading it that way.
struct NameCore {
    std::string_view core;
    std::vector<std::string> reasons;
};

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

} // namespace

std::string_view meantName(std::string_view name) {
    return nameCore(name).core;
}

namespace {

std::string unreadNameWarning(std::string_view name) {
    if (name.empty()) {
        return "nothing reads a setting with an empty name";
    }
    const NameCore core = nameCore(name);
    const std::string why = text::listed(core.reasons);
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

bool isSwitchWord(std::string_view word) {
    std::string lower(word);
    std::ranges::transform(lower, lower.begin(), text::lowerAscii);
    return std::ranges::find(switchWords, lower) != switchWords.end();
}

bool isNumberSetting(std::string_view name) {
    return std::ranges::find(numberSettings, name) != numberSettings.end();
}

bool isDecimal(std::string_view value) {
    const std::size_t point = value.find_first_of(".,");
    return point != std::string_view::npos && point > 0 && point + 1 < value.size() &&
           std::ranges::all_of(value.substr(0, point), isDigit) &&
           std::ranges::all_of(value.substr(point + 1), isDigit);
}

// Everything wrong with name=value whose value the plugin does not take as a number.
std::vector<std::string> valueProblems(std::string_view line) {
    const std::size_t equals = line.find('=');
    const std::string_view name = line.substr(0, equals);
    std::string_view value = line.substr(equals + 1);
    std::vector<std::string> problems;
    if (const std::size_t end = value.find('\r'); end != std::string_view::npos) {
        problems.emplace_back("the value holds a carriage return that no line feed follows");
        value = value.substr(0, end);
    }
    if ((!value.empty() && isBlank(value.front())) || (!name.empty() && isBlank(name.back()))) {
        problems.emplace_back("no blanks are allowed around \"=\"");
    }
    std::size_t comment = value.find_first_of(";#");
    comment = std::min(comment, value.find("//"));
    if (comment != std::string_view::npos) {
        problems.emplace_back("no comment may follow a value; put it on a line of its own that "
                              "begins with \";\"");
        value = value.substr(0, comment);
    }
    const bool trailingBlank = !value.empty() && isBlank(value.back());
    trimBlanks(value);
    if (trailingBlank && comment == std::string_view::npos && !value.empty()) {
        problems.emplace_back("no blanks are allowed after the value");
    }
    if (value.starts_with('-') || value.starts_with('+')) {
        problems.emplace_back("the value takes digits only, without a sign");
        value.remove_prefix(1);
        if (std::ranges::all_of(value, isDigit)) {
            return problems;
        }
    }
    if (isDecimal(value)) {
        problems.emplace_back("the value takes whole numbers only, without a decimal point");
    } else if (isSwitchWord(value) && !isNumberSetting(meantName(name))) {
        problems.emplace_back("write 1 for on, 0 for off");
    } else if (value.empty()) {
        problems.emplace_back("the value is missing");
    } else if (std::ranges::all_of(value, isDigit)) {
        if (problems.empty()) {
            problems.emplace_back(
                "the value is larger than 2147483647, the most a setting can hold");
        }
    } else {
        problems.emplace_back("the value takes digits only, from 0 to 2147483647");
    }
    return problems;
}

// Everything wrong with a line the plugin does not take as name=value.
std::vector<std::string> shapeProblems(std::string_view line, std::size_t number) {
    std::vector<std::string> problems;
    if (line.find('\r') != std::string_view::npos) {
        // The plugin sees several lines of the writer's as one: the rest follows from that.
        problems.emplace_back("the line holds a carriage return that no line feed follows; the "
                              "plugin ends lines at line feeds only");
        return problems;
    }
    std::string_view text = line;
    if (number == 1 && text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
        if (readSettingsLine(text).effect == SettingsLineReading::Effect::None) {
            problems.emplace_back("the byte-order mark before it keeps the plugin from seeing a "
                                  "comment or header");
            return problems;
        }
    }
    const std::size_t first = text.find_first_not_of(blanks);
    const bool hashComment = first != std::string_view::npos && text[first] == '#';
    if (hashComment) {
        problems.emplace_back("\"#\" begins no comment for the plugin; begin comment lines with "
                              "\";\"");
    } else if (first != 0 && first != std::string_view::npos &&
               std::string_view{"/;[\\"}.find(text[first]) != std::string_view::npos) {
        problems.push_back("a comment or header must begin with \"" + std::string(1, text[first]) +
                           "\" as its very first byte");
        return problems;
    }
    const auto equalSigns = static_cast<std::size_t>(std::ranges::count(text, '='));
    if (equalSigns == 0) {
        if (!hashComment && problems.empty()) {
            problems.emplace_back("the line is not of the form name=value");
        }
    } else if (equalSigns == 1) { // "name=" is the one piece "name"
        problems.emplace_back("the value is missing");
    } else {
        problems.emplace_back("a setting line takes exactly one \"=\"");
    }
    return problems;
}

std::string sentence(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) {
        text += (text.empty() ? "" : "; ") + problem;
    }
    return text;
}

Finding rejectedLine(const SettingsLineReading& reading, std::string_view line, std::size_t number,
                     const FileEncoding& encoding) {
    if (isUtf16(encoding)) {
        return {Finding::Kind::Rejected, number,
                "the plugin reads this UTF-16 line as bytes with a NUL beside every character "
                "(see the note on the encoding)",
                Finding::Topic::Encoding};
    }
    if (reading.effect == SettingsLineReading::Effect::RejectedNumber) {
        return {Finding::Kind::Rejected, number, sentence(valueProblems(line)),
                Finding::Topic::Value};
    }
    return {Finding::Kind::Rejected, number, sentence(shapeProblems(line, number)),
            encoding.loneCarriageReturns ? Finding::Topic::Encoding : Finding::Topic::Shape};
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

// The number of the next line after `number` that assigns `name`, or 0.
std::size_t nextAssignment(const std::vector<SettingsLineReading>& readings, std::size_t number,
                           const std::string& name) {
    const auto later = std::find_if(
        readings.begin() + static_cast<std::ptrdiff_t>(number), readings.end(),
        [&](const SettingsLineReading& other) {
            return other.effect == SettingsLineReading::Effect::Assigns && other.name == name;
        });
    return later == readings.end() ? 0 : static_cast<std::size_t>(later - readings.begin()) + 1;
}

} // namespace

std::vector<Finding> findSettingsProblems(std::string_view bytes, const FileEncoding& encoding,
                                          const SettingsFileReading& reading) {
    std::vector<Finding> findings;
    const auto warn = [&](std::size_t line, std::string text, Finding::Topic topic) {
        findings.push_back({Finding::Kind::Warning, line, std::move(text), topic});
    };
    const std::vector<SettingsLineReading>& readings = reading.lineReadings;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const std::size_t number = i + 1;
        const SettingsLineReading& line = readings[i];
        if (isRejected(line)) {
            findings.push_back(rejectedLine(line, reading.lines[i], number, encoding));
            continue;
        }
        if (line.effect != SettingsLineReading::Effect::Assigns) {
            continue;
        }
        if (isStoredOnlySetting(line.name)) {
            if (line.value != builtInValue(line.name)) {
                warn(number, storedOnlyWarning(line.name), Finding::Topic::Other);
            }
        } else if (!isReadSetting(line.name)) {
            warn(number, unreadNameWarning(line.name),
                 isUtf16(encoding) ? Finding::Topic::Encoding : Finding::Topic::Name);
        }
        if (const std::size_t later = nextAssignment(readings, number, line.name); later != 0) {
            warn(number,
                 quoted(line.name) + " is set again on line " + std::to_string(later) +
                     ", and only the last line counts",
                 Finding::Topic::Other);
        }
    }
    if (const std::size_t stop = bytes.find(endOfText);
        stop != std::string_view::npos && !holdsOnlyBlanks(bytes.substr(stop))) {
        warn(reading.lines.size(),
             "byte 0x1A (Ctrl-Z) ends the text for the plugin, which reads nothing after it",
             Finding::Topic::Other);
    }
    for (std::string& text : combinationWarnings(reading.settings)) {
        warn(0, std::move(text), Finding::Topic::Other);
    }
    return findings;
}

} // namespace tolvane
