/*
 * Builds the pieces of English messages, each function from its arguments alone. counted relies on
 * groupedNumber for its digits, and wrappedText measures in bytes, so text beyond ASCII breaks
 * earlier than its visible width would need.
 */
#include "PlainText.h"

namespace tolvane {

std::string groupedNumber(std::size_t number) {
    std::string digits = std::to_string(number);
    // Going from the right keeps the remaining positions valid after each insertion: 1234567 gets
    // a comma at 4, then at 1.
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, 1, ',');
    }
    return digits;
}

std::string counted(std::size_t count, std::string_view noun) {
    return groupedNumber(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += i == 0 ? "" : (i + 1 == items.size() ? " and " : ", ");
        text += items[i];
    }
    return text;
}

std::string wrappedText(std::string_view indent, std::string_view text, std::size_t width) {
    std::string wrapped;
    std::string line{indent};
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view word = text.substr(start, end - start);
        // A line breaks only once it holds a word, so a word longer than the width stands alone on
        // its line and runs over.
        if (line.size() > indent.size() && line.size() + 1 + word.size() > width) {
            wrapped += line + '\n';
            line = std::string(indent.size(), ' ');
        } else if (line.size() > indent.size()) {
            line += ' ';
        }
        line += word;
        // After the last word this is one past the end of the text, which ends the loop.
        start = end + 1;
    }
    return wrapped + line;
}

char lowerAscii(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

} // namespace tolvane
