#pragma once
// What a table of a file's fields is made of: kinds of values, fields that hold them in a C++
// value, and the reading and writing of an object by its table.

#include "FieldPath.h"
#include "JsonFields.h"
#include "Scenario.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::sim {

// Collects the warnings of one scenario against its end.
class Warnings {
  public:
    // `kept`: the indices in the file of the elements its arrays kept, where they left some out.
    explicit Warnings(Millis end, ElementIndices kept = {}) : end_(end), kept_(std::move(kept)) {}

    // The path of the `index`-th element kept of the array at `field`, by its place in the file.
    std::string element(std::string_view field, std::size_t index) const;

    // An event at `at` that the run never reaches.
    void event(const std::string& field, Millis at, std::string_view what);

    // A period that begins after the run, or outlasts it.
    void period(const std::string& field, const Period& when, std::string_view what);

    Millis end() const { return end_; }

    // Every warning, in the order found.
    std::vector<ScenarioFinding> findings() const { return findings_; }

  private:
    Millis end_;
    ElementIndices kept_;
    std::vector<ScenarioFinding> findings_;
};

// A kind of value: what it must be, how it looks in the help, how it is read and written.
template <typename T>
struct ValueKind {
    std::string expected; // in errors: "seconds, a number from 0 to 1e9"
    std::string shape;    // in the help, inside objects and arrays: "s", "[x, y]"
    std::string many;     // in "an array of ...": "seconds"
    std::string notes;    // in the help: what its optional members hold when absent
    std::function<std::optional<T>(FieldReader&, const Json&, const std::string& path)> read;
    std::function<OrderedJson(const T&)> write;
};

// A member of an object in the file, and where it goes in an `Owner`.
template <typename Owner>
struct Field {
    std::string name;
    std::string expected;
    std::string shape;
    std::string notes;
    bool required = false;
    std::string help;   // what it means (top level only)
    std::string absent; // what its absence means, when writing a default `Owner` does not say it
    // Reads `value`, found at `path` in `object`, into `owner`; records what is wrong.
    std::function<void(FieldReader&, const Json& value, const Json& object, const std::string& path,
                       Owner& owner)>
        read;
    // The value as written, or none for a field that is never written.
    std::function<std::optional<OrderedJson>(const Owner&)> write;
    // Warns of what the run never reaches (top level only; none: nothing to warn of).
    std::function<void(const Owner&, Warnings&)> warn;
};

// The field `name` of the kind, held where `slot(owner)` says.
template <typename Owner, typename T, typename Slot>
Field<Owner> slotField(std::string_view name, const ValueKind<T>& kind, Slot slot) {
    Field<Owner> field;
    field.name = name;
    field.expected = kind.expected;
    field.shape = kind.shape;
    field.notes = kind.notes;
    field.read = [read = kind.read, slot](FieldReader& reader, const Json& value, const Json&,
                                          const std::string& path, Owner& owner) {
        if (std::optional<T> result = read(reader, value, path)) {
            slot(owner) = std::move(*result);
        }
    };
    field.write = [write = kind.write, slot](const Owner& owner) -> std::optional<OrderedJson> {
        return write(slot(owner));
    };
    return field;
}

// The names of the fields, as an object's allowed keys.
template <typename Owner>
std::vector<std::string_view> fieldNames(const std::vector<Field<Owner>>& fields) {
    std::vector<std::string_view> names;
    for (const Field<Owner>& field : fields) {
        names.push_back(field.name);
    }
    return names;
}

// Reads the object at `path` into `owner`: unknown members and missing required ones recorded.
// False when it is no object at all.
template <typename Owner>
bool readFields(FieldReader& reader, const Json& object, const std::string& path,
                const std::vector<Field<Owner>>& fields, Owner& owner) {
    if (!reader.object(object, path, fieldNames(fields))) {
        return false;
    }
    for (const Field<Owner>& field : fields) {
        const std::string fieldPath = memberField(path, field.name);
        if (const Json* value = member(object, field.name)) {
            field.read(reader, *value, object, fieldPath, owner);
        } else if (field.required) {
            reader.error(fieldPath, "missing, expected " + field.expected);
        }
    }
    return true;
}

// Writes every field of `owner` that has a value, in the table's order.
template <typename Owner>
OrderedJson writeFields(const std::vector<Field<Owner>>& fields, const Owner& owner) {
    OrderedJson object = OrderedJson::object();
    for (const Field<Owner>& field : fields) {
        if (std::optional<OrderedJson> value = field.write(owner)) {
            object[field.name] = std::move(*value);
        }
    }
    return object;
}

} // namespace tolvane::sim
