#pragma once
// The questions the checker asks in a console window of its own: press Enter to close it, and
// yes or no. A question closed without an answer is a no: only a typed yes is a yes.

#include <iosfwd>
#include <string_view>

namespace tolvane::check {

// Whether a typed answer means yes: "y" or "yes", or the yes of the language in use ("j" or
// "ja" in German, "д" or "да" in Russian), in any case, with blanks (spaces, tabs, the CR of a
// Windows line end) around it. Anything else, the empty answer of a bare Enter among them, means
// no.
bool isYes(std::string_view answer);

// Writes `question` (and a blank after it), reads one line and tells whether it is a yes. A line
// not ended by Enter, as when the input ends or the window is closed, is a no.
bool askYesNo(std::istream& in, std::ostream& out, std::string_view question);

// Asks the player to press Enter and waits for it (or for the end of the input).
void waitForEnter(std::istream& in, std::ostream& out);

} // namespace tolvane::check
