// The reading of a scenario's JSON: every field checked, every error kept with its field's path,
// what was found there and what was expected.
#include "Scenario.h"

#include "FieldPath.h"
#include "GameFunctions.h"
#include "NameDistance.h"
#include "VirtualTime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace tolvane::sim {
namespace {

using nlohmann::json;

// Longest time a scenario may name: far beyond any run, and safe to convert to milliseconds.
constexpr double maxSeconds = 1.0e9;
constexpr std::string_view secondsExpected = "seconds, a number from 0 to 1e9";
constexpr std::string_view pointExpected = "a point [x, y] of two numbers";

// Longest stretch of a found value quoted in a message.
constexpr std::size_t longestQuote = 40;

// A found value as a message shows it: scalars as written (long ones cut), containers by kind.
std::string shown(const json& value) {
    if (value.is_object()) {
        return value.empty() ? "an empty object" : "an object";
    }
    if (value.is_array()) {
        return value.empty() ? "an empty array" : "an array of " + std::to_string(value.size());
    }
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() <= longestQuote) {
        return text;
    }
    std::size_t cut = longestQuote;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut; // never in the middle of a UTF-8 sequence
    }
    return text.substr(0, cut) + "...";
}

// "a, b or c"
std::string alternatives(std::span<const std::string_view> names) {
    std::string text;
    for (std::size_t index = 0; index < names.size(); ++index) {
        text += index == 0 ? "" : index + 1 == names.size() ? " or " : ", ";
        text += names[index];
    }
    return text;
}

// What an unknown name is told: the nearest known one, or all of them when none is near.
std::string suggestion(std::string_view name, std::span<const std::string_view> known) {
    const std::optional<std::string_view> nearest = nearestName(name, known);
    return nearest ? "did you mean '" + std::string(*nearest) + "'?"
                   : "the fields here are " + alternatives(known);
}

// Reads JSON values into scenario fields. A value that cannot be used is recorded as an error
// and read as nothing, so the reading goes on and every error of a file is found.
class Reader {
  public:
    // Records an error at `field`.
    void error(const std::string& field, std::string problem) {
        errors_.push_back({field, std::move(problem)});
    }

    // Records that `found` stands at `field` where `expected` should.
    void wrong(const std::string& field, const json& found, std::string_view expected) {
        error(field, "found " + shown(found) + ", expected " + std::string(expected));
    }

    // Every error recorded, in the order of recording.
    std::vector<ScenarioFinding> errors() const { return errors_; }

    // Whether `value` is an object; every member not in `allowed` is recorded as unknown.
    bool object(const json& value, const std::string& field,
                std::initializer_list<std::string_view> allowed) {
        if (!value.is_object()) {
            wrong(field.empty() ? "(document)" : field, value, "an object");
            return false;
        }
        const std::span<const std::string_view> known(allowed.begin(), allowed.size());
        for (const auto& [key, member] : value.items()) {
            if (std::ranges::find(known, key) == known.end()) {
                error(memberField(field, key), "unknown field; " + suggestion(key, known));
            }
        }
        return true;
    }

    // The member `key`, or nothing when the object has none.
    static const json* optional(const json& object, std::string_view key) {
        const auto found = object.find(std::string(key));
        return found == object.end() ? nullptr : &*found;
    }

    // The member `key`, recorded as missing when the object has none.
    const json* required(const json& object, const std::string& field, std::string_view key,
                         std::string_view expected) {
        const json* value = optional(object, key);
        if (value == nullptr) {
            error(memberField(field, key), "missing, expected " + std::string(expected));
        }
        return value;
    }

    // A finite number; `expected` says what the field holds when it is not one.
    std::optional<double> number(const json& value, const std::string& field,
                                 std::string_view expected = "a number") {
        if (!value.is_number() || !std::isfinite(value.get<double>())) {
            wrong(field, value, expected);
            return std::nullopt;
        }
        return value.get<double>();
    }

    // Seconds from 0 to 1e9, as milliseconds.
    std::optional<Millis> seconds(const json& value, const std::string& field) {
        const std::optional<double> result = number(value, field, secondsExpected);
        if (!result) {
            return std::nullopt;
        }
        if (*result < 0.0 || *result > maxSeconds) {
            wrong(field, value, secondsExpected);
            return std::nullopt;
        }
        return std::llround(*result * 1000.0);
    }

    // The member `key` as seconds, recorded as missing when absent.
    std::optional<Millis> requiredSeconds(const json& object, const std::string& field,
                                          std::string_view key) {
        const json* value = required(object, field, key, secondsExpected);
        return value ? seconds(*value, memberField(field, key)) : std::nullopt;
    }

    // A whole number from `lowest` to `highest`.
    std::optional<std::int64_t> integer(const json& value, const std::string& field,
                                        std::int64_t lowest, std::int64_t highest) {
        // The parser keeps non-negative numbers unsigned, so one of them may exceed int64.
        const bool inRange =
            value.is_number_integer() &&
            (value.is_number_unsigned()
                 ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)
                 : value.get<std::int64_t>() >= lowest && value.get<std::int64_t>() <= highest);
        if (!inRange) {
            wrong(field, value,
                  "a whole number from " + std::to_string(lowest) + " to " +
                      std::to_string(highest));
            return std::nullopt;
        }
        return value.is_number_unsigned() ? static_cast<std::int64_t>(value.get<std::uint64_t>())
                                          : value.get<std::int64_t>();
    }

    // A string; `expected` says what the field holds when it is not one.
    std::optional<std::string> text(const json& value, const std::string& field,
                                    std::string_view expected = "a string") {
        if (!value.is_string()) {
            wrong(field, value, expected);
            return std::nullopt;
        }
        return value.get<std::string>();
    }

    // "YYYY-MM-DD HH:MM:SS", a local date and time from 1970 to 2999.
    std::optional<std::int64_t> calendarTime(const json& value, const std::string& field) {
        constexpr std::string_view expected =
            "a local date and time \"YYYY-MM-DD HH:MM:SS\" from 1970 to 2999";
        const std::optional<std::string> given = text(value, field, expected);
        if (!given) {
            return std::nullopt;
        }
        constexpr std::string_view shape = "dddd-dd-dd dd:dd:dd";
        bool shaped = given->size() == shape.size();
        for (std::size_t index = 0; shaped && index < shape.size(); ++index) {
            const char byte = (*given)[index];
            shaped = shape[index] == 'd' ? byte >= '0' && byte <= '9' : byte == shape[index];
        }
        const auto number = [&given](std::size_t from, std::size_t length) {
            return std::stoi(given->substr(from, length));
        };
        const CalendarTime time = shaped ? CalendarTime{number(0, 4),  number(5, 2),  number(8, 2),
                                                        number(11, 2), number(14, 2), number(17, 2)}
                                         : CalendarTime{};
        if (!shaped || time.year < 1970 || time.year > 2999 || !isValidCalendarTime(time)) {
            wrong(field, value, expected);
            return std::nullopt;
        }
        return calendarSeconds(time);
    }

    // A point [x, y] of two numbers.
    std::optional<Point> point(const json& value, const std::string& field) {
        if (!value.is_array() || value.size() != 2) {
            wrong(field, value, pointExpected);
            return std::nullopt;
        }
        const std::optional<double> x = number(value[0], indexedField(field, 0));
        const std::optional<double> y = number(value[1], indexedField(field, 1));
        return x && y ? std::optional<Point>(Point{*x, *y}) : std::nullopt;
    }

    // The member `key` as a point, recorded as missing when absent.
    std::optional<Point> requiredPoint(const json& object, const std::string& field,
                                       std::string_view key) {
        const json* value = required(object, field, key, pointExpected);
        return value ? point(*value, memberField(field, key)) : std::nullopt;
    }

    // The members "from" and "to" of an object that may hold more.
    std::optional<Period> periodIn(const json& value, const std::string& field) {
        const std::optional<Millis> from = requiredSeconds(value, field, "from");
        const std::optional<Millis> to = requiredSeconds(value, field, "to");
        if (!from || !to) {
            return std::nullopt;
        }
        if (*to < *from) {
            wrong(field + ".to", value.at("to"),
                  "a time at or after \"from\" (" + shown(value.at("from")) + ")");
            return std::nullopt;
        }
        return Period{*from, *to};
    }

    // An object of exactly "from" and "to".
    std::optional<Period> period(const json& value, const std::string& field) {
        return object(value, field, {"from", "to"}) ? periodIn(value, field) : std::nullopt;
    }

  private:
    std::vector<ScenarioFinding> errors_;
};

// Appends what read(element, field) makes of each element of the array at `key`, if present.
template <typename Element, typename Read>
void readEach(Reader& reader, const json& document, std::string_view key, std::string_view expected,
              std::vector<Element>& into, Read read) {
    const json* elements = Reader::optional(document, key);
    if (elements == nullptr) {
        return;
    }
    if (!elements->is_array()) {
        reader.wrong(std::string(key), *elements, expected);
        return;
    }
    for (std::size_t index = 0; index < elements->size(); ++index) {
        if (const std::optional<Element> element =
                read((*elements)[index], indexedField(std::string(key), index))) {
            into.push_back(*element);
        }
    }
}

// A target placement: "set" and "point", and "clear" no earlier than "set" when given.
std::optional<TargetPlacement> readTarget(Reader& reader, const json& value,
                                          const std::string& field) {
    if (!reader.object(value, field, {"set", "clear", "point"})) {
        return std::nullopt;
    }
    const std::optional<Millis> set = reader.requiredSeconds(value, field, "set");
    const std::optional<Point> point = reader.requiredPoint(value, field, "point");
    const json* clearValue = Reader::optional(value, "clear");
    const std::optional<Millis> clear =
        clearValue ? reader.seconds(*clearValue, field + ".clear") : std::nullopt;
    if (clear && set && *clear < *set) {
        reader.wrong(field + ".clear", *clearValue,
                     "a time at or after \"set\" (" + shown(value.at("set")) + ")");
        return std::nullopt;
    }
    if (!set || !point || (clearValue && !clear)) {
        return std::nullopt;
    }
    return TargetPlacement{*set, clear, *point};
}

// A key event: its time and the seven values the hook hands to a keyboard handler.
std::optional<KeyEvent> readKeyEvent(Reader& reader, const json& value, const std::string& field) {
    if (!reader.object(value, field,
                       {"time", "key", "repeats", "scanCode", "isExtended", "isWithAlt",
                        "wasDownBefore", "isUpNow"})) {
        return std::nullopt;
    }
    bool complete = true;
    const auto whole = [&](const char* key, std::int64_t lowest, std::int64_t highest) {
        const std::string expected =
            "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
        const json* member = reader.required(value, field, key, expected);
        const std::optional<std::int64_t> result =
            member ? reader.integer(*member, field + "." + key, lowest, highest) : std::nullopt;
        complete = complete && result.has_value();
        return result.value_or(0);
    };
    constexpr std::int64_t int32Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t int32Highest = std::numeric_limits<std::int32_t>::max();
    const std::optional<Millis> at = reader.requiredSeconds(value, field, "time");
    KeyEvent event;
    event.at = at.value_or(0);
    event.key = static_cast<std::uint32_t>(whole("key", 0, 0xFFFFFFFF));
    event.repeats = static_cast<std::uint16_t>(whole("repeats", 0, 0xFFFF));
    event.scanCode = static_cast<std::uint8_t>(whole("scanCode", 0, 0xFF));
    event.isExtended = static_cast<std::int32_t>(whole("isExtended", int32Lowest, int32Highest));
    event.isWithAlt = static_cast<std::int32_t>(whole("isWithAlt", int32Lowest, int32Highest));
    event.wasDownBefore =
        static_cast<std::int32_t>(whole("wasDownBefore", int32Lowest, int32Highest));
    event.isUpNow = static_cast<std::int32_t>(whole("isUpNow", int32Lowest, int32Highest));
    return at && complete ? std::optional<KeyEvent>(event) : std::nullopt;
}

// A fault: its period, a known game function's name and, optionally, its message.
std::optional<GameFunctionFault> readFault(Reader& reader, const json& value,
                                           const std::string& field) {
    if (!reader.object(value, field, {"from", "to", "native", "message"})) {
        return std::nullopt;
    }
    const std::optional<Period> when = reader.periodIn(value, field);
    const json* nativeValue = reader.required(value, field, "native", "a game function's name");
    const std::optional<std::string> name =
        nativeValue ? reader.text(*nativeValue, field + ".native") : std::nullopt;
    const GameFunction* function = name ? findGameFunction(*name) : nullptr;
    if (name && function == nullptr) {
        std::vector<std::string_view> known;
        for (const GameFunction& info : gameFunctions()) {
            known.push_back(info.name);
        }
        reader.wrong(field + ".native", *nativeValue,
                     "a game function's name; " + suggestion(*name, known));
    }
    const json* messageValue = Reader::optional(value, "message");
    const std::optional<std::string> message =
        messageValue ? reader.text(*messageValue, field + ".message") : std::nullopt;
    if (!when || function == nullptr || (messageValue && !message)) {
        return std::nullopt;
    }
    return GameFunctionFault{*when, function->hash, message.value_or("injected fault in " + *name)};
}

// A change of the game's own wind speed.
std::optional<WindChange> readWindChange(Reader& reader, const json& value,
                                         const std::string& field) {
    if (!reader.object(value, field, {"time", "speed"})) {
        return std::nullopt;
    }
    const std::optional<Millis> at = reader.requiredSeconds(value, field, "time");
    const json* speedValue = reader.required(value, field, "speed", "a number");
    const std::optional<double> speed =
        speedValue ? reader.number(*speedValue, field + ".speed") : std::nullopt;
    if (!at || !speed) {
        return std::nullopt;
    }
    return WindChange{*at, static_cast<float>(*speed)};
}

// A change of the frames' length, at least 1 ms.
std::optional<FrameChange> readFrameChange(Reader& reader, const json& value,
                                           const std::string& field) {
    if (!reader.object(value, field, {"time", "length"})) {
        return std::nullopt;
    }
    const std::optional<Millis> at = reader.requiredSeconds(value, field, "time");
    const std::optional<Millis> length = reader.requiredSeconds(value, field, "length");
    if (length && *length < 1) {
        reader.wrong(field + ".length", value.at("length"), "at least 0.001 (1 ms)");
        return std::nullopt;
    }
    if (!at || !length) {
        return std::nullopt;
    }
    return FrameChange{*at, *length};
}

// A jump of the player by an offset.
std::optional<Jump> readJump(Reader& reader, const json& value, const std::string& field) {
    if (!reader.object(value, field, {"time", "by"})) {
        return std::nullopt;
    }
    const std::optional<Millis> at = reader.requiredSeconds(value, field, "time");
    const std::optional<Point> by = reader.requiredPoint(value, field, "by");
    if (!at || !by) {
        return std::nullopt;
    }
    return Jump{*at, *by};
}

// The player's speed along the route: a plain "walkingSpeed" or a named "movement".
void readPace(Reader& reader, const json& document, Scenario& scenario) {
    const json* speed = Reader::optional(document, "walkingSpeed");
    const json* movement = Reader::optional(document, "movement");
    if (speed && movement) {
        reader.error("movement", "found beside \"walkingSpeed\", expected one of the two");
        return;
    }
    if (speed) {
        constexpr std::string_view expected = "metres per second, a number of at least 0";
        const std::optional<double> value = reader.number(*speed, "walkingSpeed", expected);
        if (value && *value < 0.0) {
            reader.wrong("walkingSpeed", *speed, expected);
        } else if (value) {
            scenario.walkingSpeed = *value;
        }
        return;
    }
    if (!movement) {
        return;
    }
    std::vector<std::string_view> names;
    for (const Movement& known : movements) {
        names.push_back(known.name);
    }
    const std::string expected = "a movement: " + alternatives(names);
    const std::optional<std::string> name = reader.text(*movement, "movement", expected);
    if (!name) {
        return;
    }
    const auto found = std::ranges::find(movements, *name, &Movement::name);
    if (found == std::end(movements)) {
        reader.wrong("movement", *movement, expected);
        return;
    }
    scenario.walkingSpeed = found->metresPerSecond;
}

// A top-level number, when the document has it.
void readNumber(Reader& reader, const json& document, std::string_view key, float& into) {
    if (const json* value = Reader::optional(document, key)) {
        if (const std::optional<double> number = reader.number(*value, std::string(key))) {
            into = static_cast<float>(*number);
        }
    }
}

// The required route: at least one point.
void readRoute(Reader& reader, const json& document, Scenario& scenario) {
    constexpr std::string_view expected = "an array of points [x, y], at least one";
    const json* route = reader.required(document, "", "route", expected);
    if (route == nullptr) {
        return;
    }
    if (route->is_array() && route->empty()) {
        reader.wrong("route", *route, expected);
        return;
    }
    readEach(
        reader, document, "route", expected, scenario.route,
        [&](const json& value, const std::string& field) { return reader.point(value, field); });
}

// The scenario a parsed document describes, with every error in it.
ScenarioReading readDocument(const json& document) {
    Reader reader;
    Scenario scenario;
    if (!reader.object(document, "",
                       {"duration", "start", "frameLength", "windSpeed", "windDirection", "player",
                        "route", "walkingSpeed", "movement", "targets", "missions", "radarVisible",
                        "revealHudPresses", "keyEvents", "settings", "faults", "windChanges",
                        "frameChanges", "jumps"})) {
        return {scenario, reader.errors()};
    }
    scenario.duration = reader.requiredSeconds(document, "", "duration").value_or(0);
    if (const json* start = Reader::optional(document, "start")) {
        scenario.start = reader.calendarTime(*start, "start").value_or(scenario.start);
    }
    if (const json* frame = Reader::optional(document, "frameLength")) {
        const std::optional<Millis> length = reader.seconds(*frame, "frameLength");
        if (length && *length < 1) {
            reader.wrong("frameLength", *frame, "at least 0.001 (1 ms)");
        } else if (length) {
            scenario.frameLength = *length;
        }
    }
    readNumber(reader, document, "windSpeed", scenario.windSpeed);
    readNumber(reader, document, "windDirection", scenario.windDirection);
    if (const json* player = Reader::optional(document, "player")) {
        scenario.player = static_cast<std::int32_t>(
            reader
                .integer(*player, "player", std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max())
                .value_or(scenario.player));
    }
    readRoute(reader, document, scenario);
    readPace(reader, document, scenario);
    readEach(reader, document, "targets", R"(an array of {"set": s, "clear": s, "point": [x, y]})",
             scenario.targets, [&](const json& value, const std::string& field) {
                 return readTarget(reader, value, field);
             });
    const auto periods = [&](std::string_view key, std::vector<Period>& into) {
        readEach(reader, document, key, R"(an array of {"from": s, "to": s})", into,
                 [&](const json& value, const std::string& field) {
                     return reader.period(value, field);
                 });
    };
    periods("missions", scenario.missions);
    periods("radarVisible", scenario.radarVisible);
    readEach(
        reader, document, "revealHudPresses", "an array of seconds", scenario.revealHudPresses,
        [&](const json& value, const std::string& field) { return reader.seconds(value, field); });
    readEach(reader, document, "keyEvents", "an array of key events", scenario.keyEvents,
             [&](const json& value, const std::string& field) {
                 return readKeyEvent(reader, value, field);
             });
    if (const json* settings = Reader::optional(document, "settings");
        settings && !settings->is_null()) {
        scenario.settingsFile =
            reader.text(*settings, "settings", "the settings file's text as a string, or null");
    }
    readEach(reader, document, "faults",
             R"(an array of {"from": s, "to": s, "native": name, "message": text})",
             scenario.faults, [&](const json& value, const std::string& field) {
                 return readFault(reader, value, field);
             });
    readEach(reader, document, "windChanges", R"(an array of {"time": s, "speed": v})",
             scenario.windChanges, [&](const json& value, const std::string& field) {
                 return readWindChange(reader, value, field);
             });
    readEach(reader, document, "frameChanges", R"(an array of {"time": s, "length": s})",
             scenario.frameChanges, [&](const json& value, const std::string& field) {
                 return readFrameChange(reader, value, field);
             });
    readEach(reader, document, "jumps", R"(an array of {"time": s, "by": [dx, dy]})",
             scenario.jumps, [&](const json& value, const std::string& field) {
                 return readJump(reader, value, field);
             });
    return {scenario, reader.errors()};
}

} // namespace

ScenarioReading readScenario(std::string_view text) {
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::exception& error) { // a syntax error, or a number beyond a double
        return {Scenario{}, {{"", std::string("not valid JSON: ") + error.what()}}};
    }
    return readDocument(document);
}

} // namespace tolvane::sim
