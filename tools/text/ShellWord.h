#pragma once
// Words for a POSIX shell: one quoting rule for the commands the tools start and those they
// print for people to paste.

#include <string>
#include <string_view>

namespace tolvane::text {

// `word` as one word for the shell, always in single quotes, a quote inside written as '\''.
std::string shellQuoted(std::string_view word);

// `word` as one word of a command pasted into a shell: as it is when it holds only letters,
// digits and path characters, else quoted as shellQuoted does.
std::string commandWord(std::string_view word);

} // namespace tolvane::text
