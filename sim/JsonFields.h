#pragma once
// Reading the values of a JSON file that a person wrote: every value that cannot be used is
// recorded with its field's path, what was found there and what was expected, and the reading
// goes on, so that one pass finds every error in the file.

#include "Scenario.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::sim {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json; // written in the order its members were added

// A found value as a message shows it: scalars as written (long ones cut), containers by kind.
std::string shown(const Json& value);

// "a, b or c"
std::string alternatives(std::span<const std::string_view> names);

// What an unknown name is told: the nearest known one, or all of them when none is near.
std::string suggestion(std::string_view name, std::span<const std::string_view> known);

// The parsed text, or the one finding that says where its syntax goes wrong and why; and each
// key given twice in one object, which the document holds once (the last given).
struct ParsedJson {
    Json document;
    std::optional<ScenarioFinding> error;
    std::vector<ScenarioFinding> duplicates; // each key given twice in one object
};
ParsedJson parseJson(std::string_view text);

// For an array's path, the index in the file of each element kept in its value, in order.
using ElementIndices = std::map<std::string, std::vector<std::size_t>, std::less<>>;

// Records what cannot be used, and reads values of the common kinds.
class FieldReader {
  public:
    // Records an error at `field`.
    void error(const std::string& field, std::string problem);

    // Records that `found` stands at `field` where `expected` should.
    void wrong(const std::string& field, const Json& found, std::string_view expected);

    // Every error recorded, in the order of recording.
    const std::vector<ScenarioFinding>& errors() const { return errors_; }

    // The array at `field` kept only the elements of these indices in the file (the others had
    // errors), so that later messages about its n-th element kept name its place in the file.
    void keptElements(const std::string& field, std::vector<std::size_t> indices);

    // For each array that left elements out, the indices in the file of those it kept.
    const ElementIndices& keptIndices() const { return kept_; }

    // Whether `value` is an object; every member not in `allowed` is recorded as unknown.
    bool object(const Json& value, const std::string& field,
                std::span<const std::string_view> allowed);

    // A finite number from `lowest` to `highest`; `expected` says so when it is not.
    std::optional<double> number(const Json& value, const std::string& field,
                                 std::string_view expected, double lowest, double highest);

    // Seconds from 0 to 1e9, as milliseconds.
    std::optional<Millis> seconds(const Json& value, const std::string& field);

    // A whole number from `lowest` to `highest`.
    std::optional<std::int64_t> integer(const Json& value, const std::string& field,
                                        std::int64_t lowest, std::int64_t highest);

    // A string; `expected` says what the field holds when it is not one.
    std::optional<std::string> text(const Json& value, const std::string& field,
                                    std::string_view expected);

  private:
    std::vector<ScenarioFinding> errors_;
    ElementIndices kept_;
};

// What FieldReader::seconds expects.
inline constexpr std::string_view secondsExpected = "seconds, a number from 0 to 1e9";

// "a whole number from LOWEST to HIGHEST"
std::string wholeNumberExpected(std::int64_t lowest, std::int64_t highest);

// JSON text for a person: each value on one line where it fits in 96 columns, indented by two
// spaces a level where not; ended by a line feed.
std::string readableJson(const OrderedJson& value);

// The member `key` of `object`, or nothing.
const Json* member(const Json& object, std::string_view key);

} // namespace tolvane::sim
