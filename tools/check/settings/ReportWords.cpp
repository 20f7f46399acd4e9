#include "ReportWords.h"

#include "TextFormat.h"
#include "Translation.h"

namespace tolvane::check {

std::string lineWords(std::size_t line) {
    // TRANSLATORS: where a finding, a repair or a setting's value lies: {line} is a line's
    // number.
    return text::filled(language::tr("line {line}"), {{"line", std::to_string(line)}});
}

std::string_view wholeFileWords() {
    // TRANSLATORS: what a finding or a repair is about: the file as a whole.
    return language::tr("the whole file");
}

std::string cutMark(std::size_t leftOut) {
    const std::string_view pattern =
        // TRANSLATORS: ends a line of the player's file (or of the log) cut because it is
        // long; {count} is how many bytes were left out. Keep the brackets and the "...".
        language::trn("[... {count} more byte]", "[... {count} more bytes]", leftOut);
    return text::filled(pattern, {{"count", language::groupedNumber(leftOut)}});
}

} // namespace tolvane::check
