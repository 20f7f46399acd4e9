#pragma once
// The kinds of values a scenario file holds: times, points, numbers, names, and the arrays and
// objects made of them.

#include "FieldTable.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::sim {

ValueKind<Millis> secondsKind();
ValueKind<Millis> durationKind();    // seconds, at most longestRun
ValueKind<Millis> frameLengthKind(); // seconds, at least one millisecond
ValueKind<std::int64_t> calendarKind();
ValueKind<float> floatKind();
ValueKind<double> speedKind(); // metres per second, at least 0
ValueKind<Point> pointKind();
ValueKind<std::optional<std::string>> settingsKind();
ValueKind<std::uint64_t> nativeKind();
ValueKind<std::string> textKind();

// A whole number of type T, from its lowest value to its highest.
template <typename T>
ValueKind<T> wholeKind() {
    static constexpr auto lowest = static_cast<std::int64_t>(std::numeric_limits<T>::min());
    static constexpr auto highest = static_cast<std::int64_t>(std::numeric_limits<T>::max());
    ValueKind<T> kind;
    kind.expected = wholeNumberExpected(lowest, highest);
    kind.shape = "n";
    kind.many = "whole numbers";
    kind.read = [](FieldReader& reader, const Json& value,
                   const std::string& path) -> std::optional<T> {
        const std::optional<std::int64_t> result = reader.integer(value, path, lowest, highest);
        return result ? std::optional<T>(static_cast<T>(*result)) : std::nullopt;
    };
    kind.write = [](const T& value) { return OrderedJson(value); };
    return kind;
}

// An array of values of the kind, at least `least` of them. Elements that cannot be used are
// recorded and left out.
template <typename T>
ValueKind<std::vector<T>> listKind(const ValueKind<T>& element, std::size_t least = 0) {
    ValueKind<std::vector<T>> kind;
    kind.expected = "an array of " + element.many + (least > 0 ? ", at least one" : "");
    kind.shape = "[" + element.shape + ", ...]";
    kind.many = "arrays";
    kind.notes = element.notes;
    kind.read = [element, least, expected = kind.expected](
                    FieldReader& reader, const Json& value,
                    const std::string& path) -> std::optional<std::vector<T>> {
        if (!value.is_array() || value.size() < least) {
            reader.wrong(path, value, expected);
            return std::nullopt;
        }
        std::vector<T> items;
        std::vector<std::size_t> kept;
        for (std::size_t index = 0; index < value.size(); ++index) {
            if (std::optional<T> item =
                    element.read(reader, value[index], indexedField(path, index))) {
                items.push_back(std::move(*item));
                kept.push_back(index);
            }
        }
        if (kept.size() != value.size()) {
            reader.keptElements(path, std::move(kept));
        }
        return items;
    };
    kind.write = [write = element.write](const std::vector<T>& items) {
        OrderedJson written = OrderedJson::array();
        for (const T& item : items) {
            written.push_back(write(item));
        }
        return written;
    };
    return kind;
}

// Checks an element after its fields were read without error; false when it recorded one.
template <typename E>
using ElementCheck =
    std::function<bool(FieldReader&, const Json& object, const std::string& path, E& element)>;

// `{"a": s, "b": [x, y]}`, and what the absent optional members mean.
template <typename E>
void describeObject(const std::vector<Field<E>>& fields, ValueKind<E>& kind) {
    const OrderedJson defaults = writeFields(fields, E{});
    std::string shape;
    std::string notes;
    for (const Field<E>& field : fields) {
        shape += (shape.empty() ? "{\"" : ", \"") + field.name + "\": " + field.shape;
        if (field.required) {
            continue;
        }
        notes += notes.empty() ? "left out: " : ", ";
        notes += "\"" + field.name + "\" " +
                 (field.absent.empty() ? defaults.at(field.name).dump() : field.absent);
    }
    kind.shape = shape + "}";
    kind.many = kind.shape;
    kind.notes = notes;
}

// An object of the fields; an element with an error in it is left out whole.
template <typename E>
ValueKind<E> objectKind(const std::vector<Field<E>>& fields, ElementCheck<E> check = {}) {
    ValueKind<E> kind;
    kind.expected = "an object";
    describeObject(fields, kind);
    kind.read = [fields, check](FieldReader& reader, const Json& value,
                                const std::string& path) -> std::optional<E> {
        const std::size_t errorsBefore = reader.errors().size();
        E element{};
        if (!readFields(reader, value, path, fields, element) ||
            reader.errors().size() != errorsBefore) {
            return std::nullopt;
        }
        if (check && !check(reader, value, path, element)) {
            return std::nullopt;
        }
        return element;
    };
    kind.write = [fields](const E& element) { return writeFields(fields, element); };
    return kind;
}

// A time in `object` at `later` no earlier than the one at `earlier`; recorded when it is.
bool inOrder(FieldReader& reader, const Json& object, const std::string& path,
             std::string_view earlier, std::string_view later, Millis from, Millis to);

} // namespace tolvane::sim
