#pragma once
// The words every report of the checker uses for where a finding or a repair lies, in the
// language in use: on the terminal and on the page alike.

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane::check {

// A line of the file by its number: "line 5".
std::string lineWords(std::size_t line);

// The file as a whole, where a finding or a repair is about no one line: "the whole file".
std::string_view wholeFileWords();

// The mark a cut line of the player's ends with, for the bytes left out: "[... 5 more bytes]".
// The checker's text::CutMark, on the terminal and on the page.
std::string cutMark(std::size_t leftOut);

} // namespace tolvane::check
