/*
 * Checks parsed JSON values and converts them to C++ values, and lays JSON out as text. The
 * FieldReader methods that convert a value return nothing when it has the wrong type or is out of
 * range, and record the problem under the field's path instead of throwing, so one reading can
 * gather several errors. Those messages quote the offending value through shown and, for unknown
 * keys, offer a name through suggestion. Writing is separate: readableJson tries each value on one
 * line and breaks open the objects and arrays that are too wide.
 */
#include "JsonFields.h"

#include "FieldPath.h"
#include "NameDistance.h"

#include <algorithm>
#include <cmath>

namespace tolvane::sim {
namespace {

// Longest time a field may name: far beyond any run, and safe to convert to milliseconds.
constexpr double maxSeconds = 1.0e9;

// Longest stretch of a found value quoted in a message.
constexpr std::size_t longestQuote = 40;

// Width of the lines readableJson fills.
constexpr std::size_t readableWidth = 96;

// The value on one line, ", " and ": " between its parts.
std::string oneLine(const OrderedJson& value) {
    // Empty objects and arrays are dumped as "{}" and "[]", so the code below has at least one
    // item to write.
    if (!value.is_structured() || value.empty()) {
        return value.dump();
    }
    std::string text(value.is_object() ? "{" : "[");
    for (auto item = value.begin(); item != value.end(); ++item) {
        text += item == value.begin() ? "" : ", ";
        if (value.is_object()) {
            // Dumping the key as a JSON string adds its quotes and escapes.
            text += OrderedJson(item.key()).dump() + ": ";
        }
        text += oneLine(item.value());
    }
    return text + (value.is_object() ? "}" : "]");
}

// Appends the value, which begins at column `indent` + `lead`.
void appendReadable(std::string& text, const OrderedJson& value, std::size_t indent,
                    std::size_t lead) {
    const std::string line = oneLine(value);
    // A single value is never broken, however wide. An object or array stays on one line if it
    // ends by column 96: at indent 2 and lead 10 it may take 84 characters.
    if (!value.is_structured() || indent + lead + line.size() <= readableWidth) {
        text += line;
        return;
    }
    const std::string inner(indent + 2, ' ');
    text += value.is_object() ? "{\n" : "[\n";
    for (auto item = value.begin(); item != value.end(); ++item) {
        text += item == value.begin() ? inner : ",\n" + inner;
        std::size_t keyWidth = 0;
        if (value.is_object()) {
            const std::string key = OrderedJson(item.key()).dump() + ": ";
            text += key;
            keyWidth = key.size();
        }
        // The extra 1 leaves room for the comma that may follow the item. The key "route" takes 9
        // characters with its quotes, colon and space, so its value gets a lead of 10.
        appendReadable(text, item.value(), indent + 2, keyWidth + 1);
    }
    text += "\n" + std::string(indent, ' ') + (value.is_object() ? "}" : "]");
}

} // namespace

std::string readableJson(const OrderedJson& value) {
    std::string text;
    appendReadable(text, value, 0, 0);
    return text + "\n";
}

std::string shown(const Json& value) {
    if (value.is_object()) {
        return value.empty() ? "an empty object" : "an object";
    }
    if (value.is_array()) {
        return value.empty() ? "an empty array" : "an array of " + std::to_string(value.size());
    }
    // With the replace handler, invalid UTF-8 in a string becomes a replacement character; the
    // default handler would throw while an error message is being built.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() <= longestQuote) {
        return text;
    }
    std::size_t cut = longestQuote;
    // The byte at cut is the first one dropped. If it continues a character, the cut moves back to
    // that character's first byte, so a two-byte character at 39 and 40 is left out whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut; // never in the middle of a UTF-8 sequence
    }
    return text.substr(0, cut) + "...";
}

// Three names read "a, b or c", two read "a or b", and no names give an empty text.
std::string alternatives(std::span<const std::string_view> names) {
    std::string text;
    for (std::size_t index = 0; index < names.size(); ++index) {
        text += index == 0 ? "" : index + 1 == names.size() ? " or " : ", ";
        text += names[index];
    }
    return text;
}

std::string suggestion(std::string_view name, std::span<const std::string_view> known) {
    const std::optional<std::string_view> nearest = nearestName(name, known);
    return nearest ? "did you mean '" + std::string(*nearest) + "'?"
                   : "the fields here are " + alternatives(known);
}

std::string wholeNumberExpected(std::int64_t lowest, std::int64_t highest) {
    return "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
}

// The pointer refers into the object and holds only while that object lives unchanged. A member
// whose value is JSON null is still found, so nullptr means absent.
const Json* member(const Json& object, std::string_view key) {
    const auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &*found;
}

void FieldReader::error(const std::string& field, std::string problem) {
    errors_.push_back({field, std::move(problem)});
}

// A second call for the same field replaces its earlier indices.
void FieldReader::keptElements(const std::string& field, std::vector<std::size_t> indices) {
    kept_[field] = std::move(indices);
}

void FieldReader::wrong(const std::string& field, const Json& found, std::string_view expected) {
    error(field, "found " + shown(found) + ", expected " + std::string(expected));
}

// Unknown members are recorded but still give true, so the caller goes on to read the known ones.
// Only a value that is no object gives false.
bool FieldReader::object(const Json& value, const std::string& field,
                         std::span<const std::string_view> allowed) {
    if (!value.is_object()) {
        wrong(field.empty() ? "(document)" : field, value, "an object");
        return false;
    }
    for (const auto& [key, ignored] : value.items()) {
        if (std::ranges::find(allowed, key) == allowed.end()) {
            error(memberField(field, key), "unknown field; " + suggestion(key, allowed));
        }
    }
    return true;
}

std::optional<double> FieldReader::number(const Json& value, const std::string& field,
                                          std::string_view expected, double lowest,
                                          double highest) {
    // The finite check matters because NaN compares false with both bounds and would pass them.
    // The bounds themselves are accepted.
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < lowest ||
        value.get<double>() > highest) {
        wrong(field, value, expected);
        return std::nullopt;
    }
    return value.get<double>();
}

std::optional<Millis> FieldReader::seconds(const Json& value, const std::string& field) {
    const std::optional<double> result = number(value, field, secondsExpected, 0.0, maxSeconds);
    // Rounds to the nearest millisecond, so 0.0166 gives 17. The limit of 1e9 seconds keeps the
    // result at 1e12 or less, well within 64 bits.
    return result ? std::optional<Millis>(std::llround(*result * 1000.0)) : std::nullopt;
}

std::optional<std::int64_t> FieldReader::integer(const Json& value, const std::string& field,
                                                 std::int64_t lowest, std::int64_t highest) {
    // The parser keeps non-negative numbers unsigned, so one of them may exceed int64.
    const bool inRange =
        value.is_number_integer() &&
        (value.is_number_unsigned()
             ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)
             : value.get<std::int64_t>() >= lowest && value.get<std::int64_t>() <= highest);
    // A number written with a decimal point, such as 5.0, is parsed as floating point and refused
    // here.
    if (!inRange) {
        wrong(field, value, wholeNumberExpected(lowest, highest));
        return std::nullopt;
    }
    return value.is_number_unsigned() ? static_cast<std::int64_t>(value.get<std::uint64_t>())
                                      : value.get<std::int64_t>();
}

std::optional<std::string> FieldReader::text(const Json& value, const std::string& field,
                                             std::string_view expected) {
    if (!value.is_string()) {
        wrong(field, value, expected);
        return std::nullopt;
    }
    return value.get<std::string>();
}

} // namespace tolvane::sim
