#include "Scenario.h"

#include "Natives.h"
#include "VirtualTime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <sstream>

namespace tolvane::sim {
namespace {

using nlohmann::json;

// Longest time a scenario may name: far beyond any run, and safe to convert to milliseconds.
constexpr double maxSeconds = 1.0e9;

std::string indexed(const std::string& field, std::size_t index) {
    return field + "[" + std::to_string(index) + "]";
}

// Reads JSON values into scenario fields; every error names the source and the field.
class Reader {
  public:
    explicit Reader(std::string_view source) : source_(source) {}

    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        const std::string shown = field.empty() ? "(document)" : field;
        throw ScenarioError(source_ + ": field '" + shown + "': " + problem);
    }

    void expectObject(const json& value, const std::string& field,
                      std::initializer_list<std::string_view> allowed) const {
        if (!value.is_object()) {
            fail(field, "expected an object");
        }
        for (const auto& [key, member] : value.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                fail(field.empty() ? key : field + "." + key, "unknown field");
            }
        }
    }

    const json& array(const json& value, const std::string& field) const {
        if (!value.is_array()) {
            fail(field, "expected an array");
        }
        return value;
    }

    double number(const json& value, const std::string& field) const {
        if (!value.is_number()) {
            fail(field, "expected a number");
        }
        const double result = value.get<double>();
        if (!std::isfinite(result)) {
            fail(field, "expected a finite number");
        }
        return result;
    }

    Millis seconds(const json& value, const std::string& field) const {
        const double result = number(value, field);
        if (result < 0.0 || result > maxSeconds) {
            fail(field, "expected seconds from 0 to 1e9");
        }
        return std::llround(result * 1000.0);
    }

    std::int64_t integer(const json& value, const std::string& field, std::int64_t lowest,
                         std::int64_t highest) const {
        if (!value.is_number_integer()) {
            fail(field, "expected a whole number");
        }
        // The parser keeps non-negative numbers unsigned, so one of them may exceed int64.
        const bool inRange =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)
                : value.get<std::int64_t>() >= lowest && value.get<std::int64_t>() <= highest;
        if (!inRange) {
            fail(field, "expected a whole number from " + std::to_string(lowest) + " to " +
                            std::to_string(highest));
        }
        return value.is_number_unsigned() ? static_cast<std::int64_t>(value.get<std::uint64_t>())
                                          : value.get<std::int64_t>();
    }

    std::string text(const json& value, const std::string& field) const {
        if (!value.is_string()) {
            fail(field, "expected a string");
        }
        return value.get<std::string>();
    }

    // "YYYY-MM-DD HH:MM:SS", a local date and time from 1970 to 2999.
    std::int64_t calendarTime(const json& value, const std::string& field) const {
        const std::string given = text(value, field);
        constexpr std::string_view shape = "dddd-dd-dd dd:dd:dd";
        bool shaped = given.size() == shape.size();
        for (std::size_t index = 0; shaped && index < shape.size(); ++index) {
            const bool digit = given[index] >= '0' && given[index] <= '9';
            shaped = shape[index] == 'd' ? digit : given[index] == shape[index];
        }
        const auto number = [&given](std::size_t from, std::size_t length) {
            return std::stoi(given.substr(from, length));
        };
        const CalendarTime time = shaped ? CalendarTime{number(0, 4),  number(5, 2),  number(8, 2),
                                                        number(11, 2), number(14, 2), number(17, 2)}
                                         : CalendarTime{};
        if (!shaped || time.year < 1970 || time.year > 2999 || !isValidCalendarTime(time)) {
            fail(field, "expected a local date and time \"YYYY-MM-DD HH:MM:SS\" from 1970 to "
                        "2999");
        }
        return calendarSeconds(time);
    }

    Point point(const json& value, const std::string& field) const {
        if (!value.is_array() || value.size() != 2) {
            fail(field, "expected a point [x, y]");
        }
        return {number(value[0], indexed(field, 0)), number(value[1], indexed(field, 1))};
    }

    Period period(const json& value, const std::string& field) const {
        expectObject(value, field, {"from", "to"});
        return periodIn(value, field);
    }

    // The members "from" and "to" of an object that may hold more.
    Period periodIn(const json& value, const std::string& field) const {
        const Period result{seconds(required(value, field, "from"), field + ".from"),
                            seconds(required(value, field, "to"), field + ".to")};
        if (result.to < result.from) {
            fail(field + ".to", "ends before it begins");
        }
        return result;
    }

    const json& required(const json& object, const std::string& field,
                         const std::string& key) const {
        const auto found = object.find(key);
        if (found == object.end()) {
            fail(field.empty() ? key : field + "." + key, "missing");
        }
        return *found;
    }

  private:
    std::string source_;
};

// Calls read(element, field) for each element of the array at `key`, if present.
template <typename Read>
void forEach(const Reader& reader, const json& document, const std::string& key, Read read) {
    const auto found = document.find(key);
    if (found == document.end()) {
        return;
    }
    const json& elements = reader.array(*found, key);
    for (std::size_t index = 0; index < elements.size(); ++index) {
        read(elements[index], indexed(key, index));
    }
}

TargetPlacement readTarget(const Reader& reader, const json& value, const std::string& field) {
    reader.expectObject(value, field, {"set", "clear", "point"});
    TargetPlacement target;
    target.set = reader.seconds(reader.required(value, field, "set"), field + ".set");
    target.point = reader.point(reader.required(value, field, "point"), field + ".point");
    if (value.contains("clear")) {
        target.clear = reader.seconds(value["clear"], field + ".clear");
        if (*target.clear < target.set) {
            reader.fail(field + ".clear", "comes before set");
        }
    }
    return target;
}

KeyEvent readKeyEvent(const Reader& reader, const json& value, const std::string& field) {
    reader.expectObject(value, field,
                        {"time", "key", "repeats", "scanCode", "isExtended", "isWithAlt",
                         "wasDownBefore", "isUpNow"});
    const auto whole = [&](const char* key, std::int64_t lowest, std::int64_t highest) {
        return reader.integer(reader.required(value, field, key), field + "." + key, lowest,
                              highest);
    };
    constexpr std::int64_t int32Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t int32Highest = std::numeric_limits<std::int32_t>::max();
    KeyEvent event;
    event.at = reader.seconds(reader.required(value, field, "time"), field + ".time");
    event.key = static_cast<std::uint32_t>(whole("key", 0, 0xFFFFFFFF));
    event.repeats = static_cast<std::uint16_t>(whole("repeats", 0, 0xFFFF));
    event.scanCode = static_cast<std::uint8_t>(whole("scanCode", 0, 0xFF));
    event.isExtended = static_cast<std::int32_t>(whole("isExtended", int32Lowest, int32Highest));
    event.isWithAlt = static_cast<std::int32_t>(whole("isWithAlt", int32Lowest, int32Highest));
    event.wasDownBefore =
        static_cast<std::int32_t>(whole("wasDownBefore", int32Lowest, int32Highest));
    event.isUpNow = static_cast<std::int32_t>(whole("isUpNow", int32Lowest, int32Highest));
    return event;
}

NativeFault readFault(const Reader& reader, const json& value, const std::string& field) {
    reader.expectObject(value, field, {"from", "to", "native", "message"});
    NativeFault fault;
    fault.when = reader.periodIn(value, field);
    const std::string name =
        reader.text(reader.required(value, field, "native"), field + ".native");
    const NativeInfo* native = findNative(name);
    if (native == nullptr) {
        reader.fail(field + ".native", "no game function is called '" + name + "'");
    }
    fault.hash = native->hash;
    fault.message = value.contains("message") ? reader.text(value["message"], field + ".message")
                                              : "injected fault in " + name;
    return fault;
}

WindChange readWindChange(const Reader& reader, const json& value, const std::string& field) {
    reader.expectObject(value, field, {"time", "speed"});
    return {reader.seconds(reader.required(value, field, "time"), field + ".time"),
            static_cast<float>(
                reader.number(reader.required(value, field, "speed"), field + ".speed"))};
}

FrameChange readFrameChange(const Reader& reader, const json& value, const std::string& field) {
    reader.expectObject(value, field, {"time", "length"});
    const FrameChange change{
        reader.seconds(reader.required(value, field, "time"), field + ".time"),
        reader.seconds(reader.required(value, field, "length"), field + ".length")};
    if (change.length < 1) {
        reader.fail(field + ".length", "must be at least 1 ms");
    }
    return change;
}

Jump readJump(const Reader& reader, const json& value, const std::string& field) {
    reader.expectObject(value, field, {"time", "by"});
    return {reader.seconds(reader.required(value, field, "time"), field + ".time"),
            reader.point(reader.required(value, field, "by"), field + ".by")};
}

Scenario readScenario(const Reader& reader, const json& document) {
    reader.expectObject(document, "",
                        {"duration", "start", "frameLength", "windSpeed", "windDirection", "player",
                         "route", "walkingSpeed", "targets", "missions", "radarVisible",
                         "revealHudPresses", "keyEvents", "settings", "faults", "windChanges",
                         "frameChanges", "jumps"});
    Scenario scenario;
    scenario.duration = reader.seconds(reader.required(document, "", "duration"), "duration");
    if (document.contains("start")) {
        scenario.start = reader.calendarTime(document["start"], "start");
    }
    if (document.contains("frameLength")) {
        scenario.frameLength = reader.seconds(document["frameLength"], "frameLength");
        if (scenario.frameLength < 1) {
            reader.fail("frameLength", "must be at least 1 ms");
        }
    }
    if (document.contains("windSpeed")) {
        scenario.windSpeed = static_cast<float>(reader.number(document["windSpeed"], "windSpeed"));
    }
    if (document.contains("windDirection")) {
        scenario.windDirection =
            static_cast<float>(reader.number(document["windDirection"], "windDirection"));
    }
    if (document.contains("player")) {
        scenario.player = static_cast<std::int32_t>(
            reader.integer(document["player"], "player", std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max()));
    }
    forEach(reader, document, "route", [&](const json& value, const std::string& field) {
        scenario.route.push_back(reader.point(value, field));
    });
    if (scenario.route.empty()) {
        reader.fail("route", "needs at least one point");
    }
    if (document.contains("walkingSpeed")) {
        scenario.walkingSpeed = reader.number(document["walkingSpeed"], "walkingSpeed");
        if (scenario.walkingSpeed < 0.0) {
            reader.fail("walkingSpeed", "must not be negative");
        }
    }
    forEach(reader, document, "targets", [&](const json& value, const std::string& field) {
        scenario.targets.push_back(readTarget(reader, value, field));
    });
    forEach(reader, document, "missions", [&](const json& value, const std::string& field) {
        scenario.missions.push_back(reader.period(value, field));
    });
    forEach(reader, document, "radarVisible", [&](const json& value, const std::string& field) {
        scenario.radarVisible.push_back(reader.period(value, field));
    });
    forEach(reader, document, "revealHudPresses", [&](const json& value, const std::string& field) {
        scenario.revealHudPresses.push_back(reader.seconds(value, field));
    });
    forEach(reader, document, "keyEvents", [&](const json& value, const std::string& field) {
        scenario.keyEvents.push_back(readKeyEvent(reader, value, field));
    });
    if (document.contains("settings") && !document["settings"].is_null()) {
        scenario.settingsFile = reader.text(document["settings"], "settings");
    }
    forEach(reader, document, "faults", [&](const json& value, const std::string& field) {
        scenario.faults.push_back(readFault(reader, value, field));
    });
    forEach(reader, document, "windChanges", [&](const json& value, const std::string& field) {
        scenario.windChanges.push_back(readWindChange(reader, value, field));
    });
    forEach(reader, document, "frameChanges", [&](const json& value, const std::string& field) {
        scenario.frameChanges.push_back(readFrameChange(reader, value, field));
    });
    forEach(reader, document, "jumps", [&](const json& value, const std::string& field) {
        scenario.jumps.push_back(readJump(reader, value, field));
    });
    return scenario;
}

} // namespace

Scenario parseScenario(std::string_view text, std::string_view source) {
    const Reader reader(source);
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& error) {
        throw ScenarioError(std::string(source) + ": not valid JSON: " + error.what());
    }
    return readScenario(reader, document);
}

Scenario loadScenario(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw ScenarioError(file.string() + ": cannot be read");
    }
    const std::string text{std::istreambuf_iterator<char>(stream),
                           std::istreambuf_iterator<char>()};
    return parseScenario(text, file.string());
}

Scenario defaultScenario() {
    Scenario scenario;
    scenario.duration = 600'000;
    scenario.windSpeed = 4.0f;
    scenario.windDirection = 90.0f;
    scenario.player = 0x2A17;
    scenario.route = {{0.0, 0.0}, {300.0, 200.0}, {300.0, 500.0}, {650.0, 650.0}};
    scenario.walkingSpeed = 1.8; // reaches the route's end at about 578 s
    scenario.targets = {{5'000, 540'000, {700.0, 700.0}}};
    scenario.missions = {{200'000, 260'000}};
    scenario.radarVisible = {{320'000, 350'000}};
    scenario.revealHudPresses = {120'000};
    scenario.settingsFile = "; Tolvane settings for the default walk\n"
                            "Enabled=1\n"
                            "AutomaticTriggersInterval=40\n";
    return scenario;
}

} // namespace tolvane::sim
