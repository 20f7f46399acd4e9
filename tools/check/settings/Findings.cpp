#include "Findings.h"

#include "TextFormat.h"
#include "Translation.h"

#include <string>
#include <string_view>

namespace tolvane::check {

using language::tr;
using language::trn;

std::string_view kindWord(Finding::Kind kind) {
    if (kind == Finding::Kind::Rejected) {
        // TRANSLATORS: marks a finding about a line the plugin rejects, in "Tolvane.ini:3:
        // rejected: ..." and on the report page. One short word.
        return tr("rejected");
    }
    // TRANSLATORS: marks a finding that the plugin ignores something silently, in
    // "Tolvane.ini:3: warning: ..." and on the report page. One short word.
    return tr("warning");
}

void countFinding(const Finding& finding, FindingCounts& counts) {
    const bool resaved = finding.about == Finding::About::ResavedText;
    if (finding.kind == Finding::Kind::Rejected) {
        (resaved ? counts.resavedRejectedLines : counts.rejectedLines) += finding.rejects;
    } else {
        ++(resaved ? counts.resavedWarnings : counts.warnings);
    }
}

Finding utf16Finding(std::size_t rejected, std::size_t lines) {
    if (rejected == 0) {
        return {
            Finding::Kind::Warning,
            0,
            std::string(
                // TRANSLATORS: NUL is the name of the byte 0: keep it. "The note on the encoding"
                // is the paragraph at the top of the report that says what the file's encoding is.
                tr("the plugin cannot read UTF-16: it sees a NUL byte beside every "
                   "character (see the note on the encoding)")),
            Finding::Topic::Encoding,
            Finding::About::File,
            1,
            Finding::Subject::Encoding};
    }
    // The log keeps a message up to its first NUL, which is why its lines look empty.
    std::string text;
    if (rejected == lines && lines == 1) {
        // TRANSLATORS: NUL is the name of the byte 0: keep it. The file holds one line only.
        text = tr("the plugin cannot read UTF-16: it sees a NUL byte beside every character, "
                  "rejects the one line it cuts the file into, and logs each only up to its "
                  "first NUL (see the note on the encoding)");
    } else if (rejected == lines) {
        text = text::filled(
            // TRANSLATORS: NUL is the name of the byte 0: keep it. {count} is the number of lines,
            // all of the file's; never 1.
            trn("the plugin cannot read UTF-16: it sees a NUL byte beside every character, "
                "rejects all {count} line it cuts the file into, and logs each only up to its "
                "first NUL (see the note on the encoding)",
                "the plugin cannot read UTF-16: it sees a NUL byte beside every character, "
                "rejects all {count} lines it cuts the file into, and logs each only up to its "
                "first NUL (see the note on the encoding)",
                lines),
            {{"count", language::groupedNumber(lines)}});
    } else {
        text = text::filled(
            // TRANSLATORS: NUL is the name of the byte 0: keep it. {rejected} lines of the {count}
            // the file is cut into are rejected; the form is chosen by {count}.
            trn("the plugin cannot read UTF-16: it sees a NUL byte beside every character, "
                "rejects {rejected} of the {count} line it cuts the file into, and logs each only "
                "up to its first NUL (see the note on the encoding)",
                "the plugin cannot read UTF-16: it sees a NUL byte beside every character, "
                "rejects {rejected} of the {count} lines it cuts the file into, and logs each "
                "only up to its first NUL (see the note on the encoding)",
                lines),
            {{"rejected", std::to_string(rejected)}, {"count", language::groupedNumber(lines)}});
    }
    return {Finding::Kind::Rejected, 0,        std::move(text),           Finding::Topic::Encoding,
            Finding::About::File,    rejected, Finding::Subject::Encoding};
}

} // namespace tolvane::check
