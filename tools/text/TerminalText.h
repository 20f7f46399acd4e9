#pragma once
// Text for a terminal from bytes that come from outside: a player's settings file, a name typed
// on the command line.

#include "VisibleText.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane::text {

// The bytes as text that shows them and cannot move the cursor or change the terminal:
// printable ASCII and visible UTF-8 as themselves, a tab, carriage return and line feed as
// \t, \r and \n, and every other byte (controls, bytes that are not UTF-8, invisible or
// direction-changing characters) as \xNN.
std::string terminalText(std::string_view bytes);

// The same, cut after about `width` characters with the caller's mark of how many bytes were
// left out, after a blank.
std::string terminalTextCut(std::string_view bytes, std::size_t width, CutMark mark);

} // namespace tolvane::text
