/*
 * Builds the value kinds that the field tables are made of: each factory returns a ValueKind with
 * its help texts, a function that reads JSON into a typed value and a function that writes it
 * back. Bad values are reported to the FieldReader under their path rather than thrown, so one
 * reading can collect several findings. The helpers at the top do the number and date conversions,
 * and the writers choose texts that the matching readers turn back into the same value. The last
 * function compares two times already read and is meant for the checks of objects that hold both.
 */
#include "ScenarioKinds.h"

#include "GameFunctions.h"
#include "VirtualTime.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tolvane::sim {
namespace {

// A number written as a whole number when it is one: "4", not "4.0".
OrderedJson numberJson(double value) {
    constexpr double wholeLimit = 9.0e15; // every whole double below is exact as an int64
    // The limit is tested before the cast, so neither infinity nor a double too large for an int64
    // is converted; NaN fails the first comparison. All of these stay doubles, as does 2.5, while
    // 4.0 becomes 4.
    if (value == std::trunc(value) && std::abs(value) < wholeLimit) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

// Milliseconds as seconds: the shortest decimal that reads back to the same millisecond.
OrderedJson secondsJson(Millis milliseconds) {
    // Divided as doubles to keep the fraction: 1500 ms gives 1.5, and 4000 ms gives 4 through
    // numberJson.
    return numberJson(static_cast<double>(milliseconds) / 1000.0);
}

// The float as the shortest decimal that the reader, which reads a double and narrows it, turns
// back into the same float. (Formatted by to_chars, the same on every system.)
OrderedJson floatJson(float value) {
    constexpr int mostDigits = 17; // enough for any double, so for any float
    // Tries one significant digit, then two, and stops at the first text that narrows to the same
    // float. 0.1f widened is 0.10000000149011612, but its one-digit text "0.1" already narrows to
    // 0.1f, so 0.1 is written.
    for (int digits = 1; digits < mostDigits; ++digits) {
        std::array<char, 40> text{};
        const auto written =
            std::to_chars(text.data(), text.data() + text.size(), static_cast<double>(value),
                          std::chars_format::general, digits);
        double read = 0.0;
        std::from_chars(text.data(), written.ptr, read);
        if (static_cast<float>(read) == value) {
            return numberJson(read);
        }
    }
    // Nine significant digits tell any two floats apart, so finite values have returned from the
    // loop by now. NaN gets here, since it never compares equal to itself.
    return numberJson(static_cast<double>(value));
}

// "YYYY-MM-DD HH:MM:SS", from 1970 to 2999.
std::optional<CalendarTime> calendarText(const std::string& given) {
    // Each 'd' stands for one digit; every other character must match exactly.
    constexpr std::string_view shape = "dddd-dd-dd dd:dd:dd";
    // The length is settled first, so the loop cannot index past the end of a shorter text.
    bool shaped = given.size() == shape.size();
    for (std::size_t index = 0; shaped && index < shape.size(); ++index) {
        const char byte = given[index];
        shaped = shape[index] == 'd' ? byte >= '0' && byte <= '9' : byte == shape[index];
    }
    if (!shaped) {
        return std::nullopt;
    }
    const auto number = [&given](std::size_t from, std::size_t length) {
        // Cannot throw: the shape check has made sure that each slice is two or four digits.
        return std::stoi(given.substr(from, length));
    };
    const CalendarTime time{number(0, 4),  number(5, 2),  number(8, 2),
                            number(11, 2), number(14, 2), number(17, 2)};
    // The shape alone admits any year from 0000 to 9999 and a month of 13, so the values are
    // checked separately.
    if (time.year < 1970 || time.year > 2999 || !isValidCalendarTime(time)) {
        return std::nullopt;
    }
    return time;
}

std::string calendarJson(std::int64_t seconds) {
    const std::tm time = brokenDownTime(seconds);
    char text[40];
    // std::tm counts years from 1900 and months from 0, so January 1970 is held as 70 and 0 and
    // written as "1970-01".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.tm_year + 1900,
                  time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return text;
}

} // namespace

ValueKind<Millis> secondsKind() {
    // The four texts are, in order, what an error says was expected, the shape shown in help, the
    // plural, and the notes. listKind builds on them: here "an array of seconds" and "[s, ...]".
    return {std::string(secondsExpected),
            "s",
            "seconds",
            "",
            [](FieldReader& reader, const Json& value, const std::string& path) {
                return reader.seconds(value, path);
            },
            secondsJson};
}

ValueKind<Millis> durationKind() {
    // Static, so that the read function below can use it without a capture and it outlives this
    // call.
    static const std::string expected = "seconds, a number from 0 to " +
                                        std::to_string(longestRun / 1000) + " (" +
                                        std::to_string(longestRunDays) + " days)";
    return {expected,
            "s",
            "seconds",
            "",
            [](FieldReader& reader, const Json& value,
               const std::string& path) -> std::optional<Millis> {
                // The file gives seconds while longestRun is in milliseconds, hence the division
                // of the bound.
                const std::optional<double> seconds = reader.number(
                    value, path, expected, 0.0, static_cast<double>(longestRun) / 1000.0);
                // Rounded, not truncated: 1.001 * 1000.0 is 1000.9999999999999 in doubles, and
                // truncation would lose a millisecond.
                return seconds ? std::optional(std::llround(*seconds * 1000.0)) : std::nullopt;
            },
            secondsJson};
}

ValueKind<Millis> frameLengthKind() {
    return {"seconds, from 0.001 to 1e9",
            "s",
            "seconds",
            "",
            [](FieldReader& reader, const Json& value,
               const std::string& path) -> std::optional<Millis> {
                const std::optional<Millis> length = reader.seconds(value, path);
                // Checked after the conversion to milliseconds, so that a length of 0 ms never
                // comes out of this kind, whatever small number was written. A value that gave no
                // length at all skips the check.
                if (length && *length < 1) {
                    reader.wrong(path, value, "at least 0.001 (1 ms)");
                    return std::nullopt;
                }
                return length;
            },
            secondsJson};
}

ValueKind<std::int64_t> calendarKind() {
    static constexpr std::string_view expected =
        "a local date and time \"YYYY-MM-DD HH:MM:SS\" from 1970 to 2999";
    return {std::string(expected),
            "\"YYYY-MM-DD HH:MM:SS\"",
            "dates and times",
            "",
            [](FieldReader& reader, const Json& value,
               const std::string& path) -> std::optional<std::int64_t> {
                const std::optional<std::string> given = reader.text(value, path, expected);
                const std::optional<CalendarTime> time =
                    given ? calendarText(*given) : std::nullopt;
                // Reports only a string that is not a usable date. When no string could be read
                // there is nothing to parse, and this branch adds no finding of its own.
                if (given && !time) {
                    reader.wrong(path, value, expected);
                }
                return time ? std::optional(calendarSeconds(*time)) : std::nullopt;
            },
            [](const std::int64_t& seconds) { return OrderedJson(calendarJson(seconds)); }};
}

// The largest single-precision number as its shortest decimal, "3.4028235e38": what floatJson
// writes for it, so the reader takes it and every number that narrows to it.
std::string largestFloatText() {
    std::array<char, 40> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), std::numeric_limits<float>::max());
    std::string shown(text.data(), written.ptr);
    // to_chars writes the exponent with its sign, "3.4028235e+38". The match starts at the 'e', so
    // the character after it is the plus to drop.
    if (const std::size_t plus = shown.find("e+"); plus != std::string::npos) {
        shown.erase(plus + 1, 1);
    }
    return shown;
}

ValueKind<float> floatKind() {
    static const std::string largestText = largestFloatText();
    // Read back from the text, so it must stay below largestText. The decimal is rounded up, which
    // puts this double slightly above the largest float; using the float's own value as the bound
    // would refuse the text that floatJson writes for it.
    static const double largest = [] {
        double read = 0.0;
        std::from_chars(largestText.data(), largestText.data() + largestText.size(), read);
        return read;
    }();
    static const std::string expected = "a number from -" + largestText + " to " + largestText;
    return {expected,
            "v",
            "numbers",
            "",
            [](FieldReader& reader, const Json& value,
               const std::string& path) -> std::optional<float> {
                const std::optional<double> number =
                    reader.number(value, path, expected, -largest, largest);
                // Narrowing rounds to the nearest float, so 0.1 in the file is held as 0.1f and
                // written as 0.1 again.
                return number ? std::optional(static_cast<float>(*number)) : std::nullopt;
            },
            floatJson};
}

// Metres from the origin a coordinate may lie: far beyond the game's world, and near enough that
// the game's single-precision positions, and the differences between them, stay finite.
constexpr double farthest = 1.0e7;
// Spells out the bound in farthest; the two must change together.
constexpr std::string_view coordinateExpected = "a number from -1e7 to 1e7";

// Fastest movement along a route, in metres per second: far beyond any horse or train, and slow
// enough that no distance walked in a run overflows.
constexpr double fastest = 1.0e6;

ValueKind<double> speedKind() {
    // The 1e6 in this text is the value of fastest and must follow it.
    static constexpr std::string_view expected = "metres per second, a number from 0 to 1e6";
    return {std::string(expected),
            "v",
            "speeds",
            "",
            [](FieldReader& reader, const Json& value, const std::string& path) {
                return reader.number(value, path, expected, 0.0, fastest);
            },
            [](const double& speed) { return numberJson(speed); }};
}

ValueKind<Point> pointKind() {
    static constexpr std::string_view expected = "a point [x, y] of two numbers";
    return {std::string(expected),
            "[x, y]",
            "points [x, y]",
            "",
            [](FieldReader& reader, const Json& value,
               const std::string& path) -> std::optional<Point> {
                // The size is checked before value[0] and value[1] are touched; a third number is
                // refused, not ignored.
                if (!value.is_array() || value.size() != 2) {
                    reader.wrong(path, value, expected);
                    return std::nullopt;
                }
                const std::optional<double> x = reader.number(
                    value[0], indexedField(path, 0), coordinateExpected, -farthest, farthest);
                // Read even when x has failed, so that two bad coordinates give two findings, each
                // under its own index.
                const std::optional<double> y = reader.number(
                    value[1], indexedField(path, 1), coordinateExpected, -farthest, farthest);
                return x && y ? std::optional(Point{*x, *y}) : std::nullopt;
            },
            [](const Point& at) {
                return OrderedJson::array({numberJson(at.x), numberJson(at.y)});
            }};
}

ValueKind<std::optional<std::string>> settingsKind() {
    static constexpr std::string_view expected = "the settings file's text as a string, or null";
    return {std::string(expected),
            "\"text\"",
            "texts",
            "",
            [](FieldReader& reader, const Json& value,
               const std::string& path) -> std::optional<std::optional<std::string>> {
                // null is a value in its own right here: the outer optional is filled and the
                // inner one is empty, which the write function turns back into null.
                if (value.is_null()) {
                    return std::optional<std::string>();
                }
                const std::optional<std::string> text = reader.text(value, path, expected);
                return text ? std::optional(text) : std::nullopt;
            },
            [](const std::optional<std::string>& text) {
                return text ? OrderedJson(*text) : OrderedJson(nullptr);
            }};
}

// The file names the function, while the program keeps its hash. Reading and writing both go
// through the table of game functions.
ValueKind<std::uint64_t> nativeKind() {
    return {"a game function's name",
            "name",
            "names",
            "",
            [](FieldReader& reader, const Json& value,
               const std::string& path) -> std::optional<std::uint64_t> {
                const std::optional<std::string> name =
                    reader.text(value, path, "a game function's name");
                const GameFunction* native = name ? findGameFunction(*name) : nullptr;
                if (name && native == nullptr) {
                    // The list of names is gathered only for a name that was not found, to suggest
                    // one from it.
                    std::vector<std::string_view> known;
                    for (const GameFunction& info : gameFunctions()) {
                        known.push_back(info.name);
                    }
                    reader.wrong(path, value,
                                 "a game function's name; " + suggestion(*name, known));
                }
                return native ? std::optional(native->hash) : std::nullopt;
            },
            [](const std::uint64_t& hash) {
                // A hash without an entry is written as an empty name, as there is no name to take
                // from a null pointer.
                const GameFunction* native = findGameFunction(hash);
                return OrderedJson(native == nullptr ? std::string_view() : native->name);
            }};
}

ValueKind<std::string> textKind() {
    return {"a string",
            "\"text\"",
            "texts",
            "",
            [](FieldReader& reader, const Json& value, const std::string& path) {
                return reader.text(value, path, "a string");
            },
            [](const std::string& text) { return OrderedJson(text); }};
}

bool inOrder(FieldReader& reader, const Json& object, const std::string& path,
             std::string_view earlier, std::string_view later, Millis from, Millis to) {
    // Equal times count as in order, so a period from 5 to 5 passes.
    if (to >= from) {
        return true;
    }
    // The finding is placed on the later field and quotes the earlier one as it stands in the
    // file. Both members must be present in the object, since the results of member are
    // dereferenced unchecked; callers ensure this by requiring the fields or testing the optional
    // one first.
    reader.wrong(memberField(path, later), *member(object, later),
                 "a time at or after \"" + std::string(earlier) + "\" (" +
                     shown(*member(object, earlier)) + ")");
    return false;
}

} // namespace tolvane::sim
