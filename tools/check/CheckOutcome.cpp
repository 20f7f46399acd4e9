/*
 * Turns a finished check into one exit code and one headline for the player. The verdict is
 * settled in order: an installation that cannot load ends it at once, then a settings file that
 * was not read, and only then do the findings count. For a file that was read, sentences on its
 * encoding and on foreign content go in front of the findings' sentence and can raise the code.
 * Nothing here prints or touches the disk; the callers show the headline and return the code.
 */
#include "CheckOutcome.h"

#include "TextFormat.h"

#include <algorithm>

namespace tolvane::check {

namespace {

std::string cannotLoadHeadline(const Installation& installation) {
    if (!installation.plugin.present && !installation.hook.present) {
        return "Tolvane will not run in the game: neither Tolvane.asi nor ScriptHookRDR2.dll is "
               "in this folder.";
    }
    // The last return names Tolvane.asi without testing for it, so this is to be called only when
    // at least one of the two files is missing.
    if (!installation.hook.present) {
        return "Tolvane will not run in the game: the script hook ScriptHookRDR2.dll is not in "
               "this folder.";
    }
    return "Tolvane will not run in the game: Tolvane.asi is not in this folder.";
}

// What the file's encoding does to the plugin's reading, in a sentence; empty when nothing.
std::string encodingHeadline(const FileEncoding& encoding, const std::string& name) {
    if (isUtf16(encoding)) {
        return name + " is saved as UTF-16, which the plugin cannot read: save it as ANSI or as "
                      "UTF-8 without BOM.";
    }
    // At most one sentence comes back: a file with a byte-order mark and lone carriage returns is
    // told only of the mark.
    if (encoding.kind == FileEncoding::Kind::Utf8WithBom) {
        return name + " begins with a byte-order mark, which the plugin reads as part of line 1: "
                      "save it as ANSI or as UTF-8 without BOM.";
    }
    if (encoding.loneCarriageReturns) {
        return name + " ends its lines with a carriage return alone, so the plugin reads them "
                      "as one: save it with Windows line ends (CR LF).";
    }
    return {};
}

// "there is 1 warning", "there are 2 warnings".
std::string thereAre(std::size_t warnings) {
    return "there " + std::string(warnings == 1 ? "is " : "are ") +
           text::counted(warnings, "warning");
}

// What would still be wrong with a UTF-16 file once it is re-saved, as a sentence; empty for a
// file the plugin reads.
std::string resavedSentence(const SettingsReport& report, const FindingCounts& counts) {
    if (!isUtf16(report.encoding)) {
        return {};
    }
    std::string sentence = resavedSummary(counts);
    // Raises the first letter by ASCII arithmetic, 'r' (114) to 'R' (82), so the summary must not
    // be empty and must begin with a lower-case a to z.
    sentence.front() = static_cast<char>(sentence.front() - 'a' + 'A');
    return " " + sentence + ".";
}

// What the findings come to, in a sentence, with the exit code it means.
Verdict findingsVerdict(const CheckOutcome& outcome) {
    const FindingCounts counts = countFindings(outcome.settings.findings);
    const std::string& name = outcome.settingsName;
    // Rejected lines outrank warnings: with 2 of them and 1 warning the code is checkRejected, and
    // the warning is only added to the sentence.
    if (counts.rejectedLines > 0) {
        return {checkRejected,
                "The plugin ignores " + text::counted(counts.rejectedLines, "line") + " of " +
                    name + (counts.warnings > 0 ? ", and " + thereAre(counts.warnings) : "") + "." +
                    resavedSentence(outcome.settings, counts)};
    }
    if (counts.warnings > 0) {
        return {checkWarnings, "The plugin reads every line of " + name + ", but " +
                                   thereAre(counts.warnings) + "." +
                                   resavedSentence(outcome.settings, counts)};
    }
    // Only a check of the game folder fills in the installation; a file checked by its path gets
    // the plainer sentence below.
    if (outcome.installation) {
        return {checkClean, "All is well: Tolvane is installed and reads " + name + " as written."};
    }
    return {checkClean, "The plugin reads " + name + " as written: nothing to report."};
}

} // namespace

Verdict verdictOf(const CheckOutcome& outcome) {
    if (outcome.installation && outcome.installation->pluginCannotLoad()) {
        return {checkCannotLoad, cannotLoadHeadline(*outcome.installation)};
    }
    if (!outcome.settingsRead) {
        return {checkWarnings, "Tolvane is installed but reads no Tolvane.ini: it runs with its "
                               "built-in settings."};
    }
    Verdict verdict = findingsVerdict(outcome);
    std::string first = encodingHeadline(outcome.settings.encoding, outcome.settingsName);
    if (outcome.settings.foreign) {
        first += std::string(first.empty() ? "" : " ") +
                 foreignSentence(*outcome.settings.foreign, outcome.settingsName);
    }
    if (first.empty()) {
        return verdict;
    }
    // The larger code wins, so an encoding or foreign-content sentence can make the result graver
    // but never milder than the findings did.
    verdict.code = std::max(verdict.code, checkCode(outcome.settings));
    verdict.headline = first + " " + verdict.headline;
    return verdict;
}

} // namespace tolvane::check
