#pragma once
// Turns the bytes of a text file into its lines, by the rules of a Windows text-mode read,
// applied here so that every target reads a file the same way.

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The lines of these file bytes: CR LF reads as LF, any other CR stays in its line, byte 0x1A
// ends the text, and the text is cut at every LF (which belongs to no line). The bytes after
// the last LF form the last line, empty when the text ends with LF; an empty text is one empty
// line. A byte-order mark is not special.
std::vector<std::string> splitTextLines(std::string_view bytes);

} // namespace tolvane
