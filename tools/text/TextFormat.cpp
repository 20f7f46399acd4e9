#include "TextFormat.h"

#include <array>
#include <charconv>

namespace tolvane::text {

std::string fixed(double value, int decimals) {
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

std::string significant(double value, int digits) {
    std::array<char, 64> text{}; // a sign, the digits, a point and an exponent at most
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::general, digits);
    return std::string(text.data(), result.ptr);
}

std::string seconds(std::int64_t milliseconds) {
    return fixed(static_cast<double>(milliseconds) / 1000.0, 3);
}

std::string counted(std::size_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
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

char lowerAscii(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

} // namespace tolvane::text
