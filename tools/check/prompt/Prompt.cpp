#include "Prompt.h"

#include "Translation.h"

#include <istream>
#include <ostream>
#include <string>

namespace tolvane::check {

bool isYes(std::string_view answer) {
    return language::meansYes(answer);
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
