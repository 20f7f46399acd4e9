#include "Prompt.h"

#include "Translation.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <string>

namespace tolvane::check {

namespace {

constexpr std::string_view blanks = " \t\r";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool sameIgnoringCase(std::string_view text, std::string_view lower) {
    return std::equal(text.begin(), text.end(), lower.begin(), lower.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

} // namespace

bool isYes(std::string_view answer) {
    const std::string_view word = trimmed(answer);
    return sameIgnoringCase(word, "y") || sameIgnoringCase(word, "yes");
}

bool askYesNo(std::istream& in, std::ostream& out, std::string_view question) {
    out << question << ' ' << std::flush;
    std::string line;
    if (!std::getline(in, line) || in.eof()) {
        return false; // no line, or one that Enter did not end
    }
    return isYes(line);
}

void waitForEnter(std::istream& in, std::ostream& out) {
    // TRANSLATORS: Enter is the key on the keyboard: use its name on keyboards of your language.
    out << '\n' << language::tr("Press Enter to close this window.") << std::flush;
    std::string line;
    std::getline(in, line);
}

} // namespace tolvane::check
