#pragma once
// Checks for the command lines' numeric options that answer a bad value in plain words: what
// was expected and what was found, instead of the option library's own wording.

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace tolvane::options {

// Whether `text` is wholly a number of type T, which goes into `value`.
template <typename T>
bool parsedWhole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// Accepts a whole number from `lowest` to `highest`.
template <typename T>
CLI::Validator wholeNumber(T lowest, T highest) {
    const std::string range = "from " + std::to_string(lowest) + " to " + std::to_string(highest);
    const std::string expected = "a whole number " + range;
    return CLI::Validator(
        [=](std::string& text) {
            T value = 0;
            const bool fits = parsedWhole(text, value) && value >= lowest && value <= highest;
            return fits ? std::string() : "expected " + expected + ", found \"" + text + "\"";
        },
        range);
}

// Accepts a decimal number of seconds from `lowest` to `highest` (as "2.5" or "1e3").
inline CLI::Validator secondsFrom(double lowest, double highest, std::string_view shownRange) {
    const std::string expected = "seconds, a number from " + std::string(shownRange);
    return CLI::Validator(
        [=](std::string& text) {
            double value = 0.0;
            const bool fits = parsedWhole(text, value) && std::isfinite(value) && value >= lowest &&
                              value <= highest;
            return fits ? std::string() : "expected " + expected + ", found \"" + text + "\"";
        },
        "from " + std::string(shownRange));
}

} // namespace tolvane::options
