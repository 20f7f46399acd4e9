#pragma once
// Numbers, counts and lists as text, the same bytes on every system: '.' as the decimal point,
// no locale involved.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace tolvane::text {

// The value with exactly `decimals` digits after the point ("-0.000" is written "0.000").
std::string fixed(double value, int decimals);

// The value to `decimals` decimals as fixed writes it, without trailing zeros or a trailing
// point: 64.5 and 70 to three decimals are "64.5" and "70".
std::string trimmed(double value, int decimals);

// The value with at most `digits` significant digits and no trailing zeros, as printf's "%g"
// writes it: 70, 14.5, 8388608.5 with 9 digits, 1e+20.
std::string significant(double value, int digits);

// Milliseconds as seconds with three decimals or as many as asked, e.g. 12345 -> "12.345", or
// "12" with no decimals.
std::string seconds(std::int64_t milliseconds, int decimals = 3);

// The number with a comma between groups of three digits: 1,480.
std::string groupedNumber(std::size_t number);

// The count and the noun, plural unless the count is one: "1 hint", "3 hints", "1,480 lines".
std::string counted(std::size_t count, std::string_view noun);

// The parts with the separator between each two: {"a", "b"}, "; " -> "a; b".
std::string joined(std::span<const std::string> parts, std::string_view separator);

// The parts as a sentence lists them: "a", "a and b", "a, b and c".
std::string listed(std::span<const std::string> parts);

// A value for a "{name}" of a message's pattern.
struct Field {
    std::string_view name;
    std::string value;
};

// The pattern with each "{name}" replaced by the value of the field of that name, in any order
// and as often as it stands; a "{...}" no field names is kept as it is.
std::string filled(std::string_view pattern, std::initializer_list<Field> fields);

// How many characters (code points) the UTF-8 text holds: "строка" is 6, not 12.
std::size_t characterCount(std::string_view utf8);

// How wide the lines of a paragraph on a terminal are, in characters: a console 80 wide.
constexpr std::size_t paragraphWidth = 78;

// The text broken at blanks into lines of at most `width` characters where it can be, each line
// after the first indented by as many blanks as `indent` holds characters; no line feed after
// the last. A no-break space (U+00A0, U+202F) is no place to break.
std::string wrappedText(std::string_view indent, std::string_view text,
                        std::size_t width = paragraphWidth);

// The text broken as wrappedText breaks it, the first line not indented and each line after it
// by `indent` blanks: a finding whose continuation stands under its text.
std::string hangingText(std::string_view text, std::size_t indent,
                        std::size_t width = paragraphWidth);

// The byte with 'A'-'Z' made lower case and every other byte as it is.
char lowerAscii(char byte);

} // namespace tolvane::text
