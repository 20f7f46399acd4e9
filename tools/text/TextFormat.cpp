/*
 * Turns numbers, counts and lists into text and lays out messages, each function building and
 * returning a new value with no state shared between calls. The number functions write digits into
 * a local buffer sized for the longest result, and trimmed and seconds build on fixed, so they
 * inherit its rounding and its unsigned zero. The wrapping functions measure width in code points
 * rather than bytes, through characterCount.
 */
#include "TextFormat.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tolvane::text {

std::string fixed(double value, int decimals) {
    // The largest double has 309 digits before the point; with a sign and the point that leaves 89
    // places for decimals.
    std::array<char, 400> digits{}; // room for the largest double in fixed notation
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::fixed, decimals);
    std::string text(digits.data(), result.ptr);
    // A value that rounds to zero keeps no sign, so tiny noise cannot change a file's bytes.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

std::string trimmed(double value, int decimals) {
    std::string text = fixed(value, decimals);
    // Without a point the zeros at the end belong to the number: 70 to no decimals must stay "70",
    // not become "7".
    if (text.find('.') == std::string::npos) {
        return text;
    }
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) {
        text.pop_back();
    }
    return text;
}

std::string significant(double value, int digits) {
    std::array<char, 64> text{}; // a sign, the digits, a point and an exponent at most
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::general, digits);
    return std::string(text.data(), result.ptr);
}

std::string seconds(std::int64_t milliseconds, int decimals) {
    return fixed(static_cast<double>(milliseconds) / 1000.0, decimals);
}

std::string groupedNumber(std::size_t number) {
    std::string digits = std::to_string(number);
    // Goes from right to left, so an inserted comma never shifts the places still to come: 1234567
    // becomes "1234,567", then "1,234,567".
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, 1, ',');
    }
    return digits;
}

std::string counted(std::size_t count, std::string_view noun) {
    return groupedNumber(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

std::string joined(std::span<const std::string> parts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += parts[i];
    }
    return text;
}

std::string listed(std::span<const std::string> parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += i == 0 ? "" : (i + 1 == parts.size() ? " and " : ", ");
        text += parts[i];
    }
    return text;
}

// Values are copied in without being scanned again, so braces inside a value stay plain text. If
// two fields share a name, the first one counts.
std::string filled(std::string_view pattern, std::initializer_list<Field> fields) {
    std::string text;
    std::size_t start = 0;
    while (start < pattern.size()) {
        const std::size_t open = pattern.find('{', start);
        const std::size_t close =
            open == std::string_view::npos ? std::string_view::npos : pattern.find('}', open);
        // A '{' that is never closed ends the search, and the rest of the pattern is copied as it
        // stands.
        if (close == std::string_view::npos) {
            break;
        }
        text += pattern.substr(start, open - start);
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const auto* field = std::ranges::find(fields, name, &Field::name);
        text += field == fields.end() ? pattern.substr(open, close - open + 1)
                                      : std::string_view(field->value);
        start = close + 1;
    }
    return text.append(pattern.substr(std::min(start, pattern.size())));
}

std::size_t characterCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::ranges::count_if(utf8, [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; // not a continuation byte
    }));
}

std::string wrappedText(std::string_view indent, std::string_view text, std::size_t width) {
    std::string wrapped;
    std::string line{indent};
    const std::size_t indentWidth = characterCount(indent);
    std::size_t lineWidth = indentWidth;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view word = text.substr(start, end - start);
        const std::size_t wordWidth = characterCount(word);
        // The 1 is the blank before the word. With an indent of 2 and a width of 10, "aaaa bbbb
        // cc" breaks before "bbbb" (6 + 1 + 4 = 11), while "cc" still fits (6 + 1 + 2 = 9). A line
        // holding only its indent never breaks, so a word wider than the line gets one to itself.
        if (lineWidth > indentWidth && lineWidth + 1 + wordWidth > width) {
            wrapped += line + '\n';
            line = std::string(indentWidth, ' ');
            lineWidth = indentWidth;
        } else if (lineWidth > indentWidth) {
            line += ' ';
            ++lineWidth;
        }
        line += word;
        lineWidth += wordWidth;
        start = end + 1;
    }
    return wrapped + line;
}

std::string hangingText(std::string_view text, std::size_t indent, std::size_t width) {
    // Wrapping with the indent in place counts it in the first line's width too; cutting it off
    // afterwards leaves room for what the caller prints before the text.
    return wrappedText(std::string(indent, ' '), text, width).substr(indent);
}

char lowerAscii(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

} // namespace tolvane::text
