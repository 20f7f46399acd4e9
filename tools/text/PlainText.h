#pragma once
// Small pieces of English for messages: counts, lists and names compared without case.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The number with a comma between groups of three digits: 1,480.
std::string groupedNumber(std::size_t number);

// "1 line", "2 lines", "1,480 lines": the count and the noun, plural unless the count is 1.
std::string counted(std::size_t count, std::string_view noun);

// "a", "a and b", "a, b and c".
std::string joined(const std::vector<std::string>& items);

// The text broken at blanks into lines of at most `width` bytes where it can be, each line after
// the first indented by as many blanks as `indent` holds; no line feed after the last.
std::string wrappedText(std::string_view indent, std::string_view text, std::size_t width = 78);

// The byte as a lower-case letter when it is an ASCII capital, else unchanged.
char lowerAscii(char byte);

} // namespace tolvane
