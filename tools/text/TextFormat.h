#pragma once
// Numbers, counts and lists as text, the same bytes on every system: '.' as the decimal point,
// no locale involved.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tolvane::text {

// The value with exactly `decimals` digits after the point ("-0.000" is written "0.000").
std::string fixed(double value, int decimals);

// The value with at most `digits` significant digits and no trailing zeros, as printf's "%g"
// writes it: 70, 14.5, 8388608.5 with 9 digits, 1e+20.
std::string significant(double value, int digits);

// Milliseconds as seconds with three decimals, e.g. 12345 -> "12.345".
std::string seconds(std::int64_t milliseconds);

// The count and the noun, plural unless the count is one: "1 hint", "3 hints".
std::string counted(std::size_t count, std::string_view noun);

// The parts with the separator between each two: {"a", "b"}, "; " -> "a; b".
std::string joined(std::span<const std::string> parts, std::string_view separator);

// The parts as a sentence lists them: "a", "a and b", "a, b and c".
std::string listed(std::span<const std::string> parts);

// The byte with 'A'-'Z' made lower case and every other byte as it is.
char lowerAscii(char byte);

} // namespace tolvane::text
