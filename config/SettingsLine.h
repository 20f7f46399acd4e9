#pragma once
// One line of the settings file: name=digits, or a comment, header or empty line.

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Reads one line (without its line feed): ignores an empty line and one starting with '/',
// ';', '[' or a backslash; stores name=digits in the settings store; logs any other line as
// rejected and leaves the store as it was.
void parseSettingsLine(const std::string& line);

// The pieces of the text between delimiters, in order. An empty text gives no piece, and a
// delimiter at the very end gives no empty piece after it ("a=" is the one piece "a").
std::vector<std::string> splitString(std::string_view text, char delimiter);

// Whether the text is one or more ASCII digits '0' to '9' and nothing else.
bool isAllDigits(std::string_view text);

} // namespace tolvane
