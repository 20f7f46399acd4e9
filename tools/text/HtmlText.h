#pragma once
// Text for a web page from bytes that come from outside: a player's settings file, a name
// typed on the command line.

#include "VisibleText.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane::text {

// The bytes as HTML text that shows them and nothing else, whatever they are: the five
// characters with a meaning in HTML become references, well-formed UTF-8 that is visible
// becomes numeric references, and every other byte (controls, invisible or direction-changing
// characters, bytes that are not UTF-8) is shown as \xNN in a <span class="byte">. The result
// is printable ASCII. Neighbouring bytes shown as \xNN share one <span>.
std::string htmlText(std::string_view bytes);

// The same, cut after `width` characters with the caller's mark of how many bytes were left out
// (as a message, in a <span class="cut">).
std::string htmlTextCut(std::string_view bytes, std::size_t width, CutMark mark);

// One of the program's own messages (in any language) as HTML text in an element's content:
// '&', '<' and '>' become references and every other byte stays as it is, so that a message
// holds no markup, whatever its translation says. Text from outside goes through htmlText.
std::string htmlMessage(std::string_view message);

} // namespace tolvane::text
