#include "CheckOutcome.h"

#include "TextFormat.h"
#include "Translation.h"

#include <algorithm>

namespace tolvane::check {

using language::tr;
using language::trn;

namespace {

// TRANSLATORS (for the three sentences below): Tolvane is the plugin, Tolvane.asi and
// ScriptHookRDR2.dll file names: keep them as they are.
std::string cannotLoadHeadline(const Installation& installation) {
    for (const InstalledFile* file : {&installation.hook, &installation.plugin}) {
        if (file->present && !file->usable()) {
            return text::filled(
                // TRANSLATORS: the verdict. Tolvane is the plugin; {file} is Tolvane.asi or
                // ScriptHookRDR2.dll.
                tr("Tolvane will not run in the game: {file} is here, but Windows cannot load "
                   "it."),
                {{"file", file->foundAs}});
        }
    }
    if (!installation.plugin.present && !installation.hook.present) {
        return std::string(
            // TRANSLATORS: the verdict. Tolvane is the plugin; Tolvane.asi and ScriptHookRDR2.dll
            // are file names: keep them as they are.
            tr("Tolvane will not run in the game: neither Tolvane.asi nor ScriptHookRDR2.dll is "
               "in this folder."));
    }
    if (!installation.hook.present) {
        return std::string(
            // TRANSLATORS: the verdict. Tolvane is the plugin; ScriptHookRDR2.dll is a file name:
            // keep them as they are.
            tr("Tolvane will not run in the game: the script hook ScriptHookRDR2.dll is not in "
               "this folder."));
    }
    return std::string(
        // TRANSLATORS: the verdict. Tolvane is the plugin; Tolvane.asi is a file name: keep them as
        // they are.
        tr("Tolvane will not run in the game: Tolvane.asi is not in this folder."));
}

// What the file's encoding does to the plugin's reading, in a sentence; empty when nothing.
std::string encodingHeadline(const FileEncoding& encoding, const std::string& name) {
    if (isUtf16(encoding)) {
        // TRANSLATORS: {file} is the settings file's name. ANSI and UTF-8 without BOM are
        // Notepad's names of encodings: use those of Notepad in your language's Windows.
        return text::filled(tr("{file} is saved as UTF-16, which the plugin cannot read: save it "
                               "as ANSI or as UTF-8 without BOM."),
                            {{"file", name}});
    }
    if (encoding.kind == FileEncoding::Kind::Utf8WithBom) {
        // TRANSLATORS: {file} is the settings file's name.
        return text::filled(tr("{file} begins with a byte-order mark, which the plugin reads as "
                               "part of line 1: save it as ANSI or as UTF-8 without BOM."),
                            {{"file", name}});
    }
    if (encoding.loneCarriageReturns) {
        // TRANSLATORS: {file} is the settings file's name. CR LF are the names of the two
        // characters that end a line on Windows: keep them as they are.
        return text::filled(tr("{file} ends its lines with a carriage return alone, so the "
                               "plugin reads them as one: save it with Windows line ends (CR "
                               "LF)."),
                            {{"file", name}});
    }
    return {};
}

// "there is 1 warning", "there are 2 warnings".
std::string thereAre(std::size_t warnings) {
    // TRANSLATORS: ends the sentence "The plugin ignores 2 lines of Tolvane.ini, and {warnings}."
    return text::filled(trn("there is {count} warning", "there are {count} warnings", warnings),
                        {{"count", language::groupedNumber(warnings)}});
}

// What would still be wrong with a UTF-16 file once it is re-saved, as a sentence; empty for a
// file the plugin reads.
std::string resavedSentence(const SettingsReport& report, const FindingCounts& counts) {
    if (!isUtf16(report.encoding)) {
        return {};
    }
    // TRANSLATORS: {findings} is "3 rejected lines, 2 warnings" or "no problems": what would
    // still be wrong with a UTF-16 file once saved again as ANSI (as "once saved as ANSI" says).
    return " " + text::filled(tr("Once saved as ANSI: {findings}."),
                              {{"findings", countedFindings(counts.resavedRejectedLines,
                                                            counts.resavedWarnings)}});
}

// What the findings come to, in a sentence, with the exit code it means.
Verdict findingsVerdict(const CheckOutcome& outcome) {
    const FindingCounts counts = countFindings(outcome.settings);
    const std::string& name = outcome.settingsName;
    const std::string resaved = resavedSentence(outcome.settings, counts);
    if (counts.rejectedLines > 0 && counts.warnings > 0) {
        return {checkRejected,
                text::filled(
                    // TRANSLATORS: {file} is the settings file's name, {warnings} the phrase "there
                    // are 2 warnings".
                    trn("The plugin ignores {count} line of {file}, and {warnings}.",
                        "The plugin ignores {count} lines of {file}, and {warnings}.",
                        counts.rejectedLines),
                    {{"count", language::groupedNumber(counts.rejectedLines)},
                     {"file", name},
                     {"warnings", thereAre(counts.warnings)}}) +
                    resaved};
    }
    if (counts.rejectedLines > 0) {
        return {checkRejected,
                text::filled(
                    // TRANSLATORS: {file} is the settings file's name.
                    trn("The plugin ignores {count} line of {file}.",
                        "The plugin ignores {count} lines of {file}.", counts.rejectedLines),
                    {{"count", language::groupedNumber(counts.rejectedLines)}, {"file", name}}) +
                    resaved};
    }
    if (counts.warnings > 0) {
        return {checkWarnings,
                text::filled(
                    // TRANSLATORS: {file} is the settings file's name.
                    trn("The plugin reads every line of {file}, but there is {count} "
                        "warning.",
                        "The plugin reads every line of {file}, but there are {count} "
                        "warnings.",
                        counts.warnings),
                    {{"count", language::groupedNumber(counts.warnings)}, {"file", name}}) +
                    resaved};
    }
    if (outcome.installation) {
        return {checkClean,
                text::filled(
                    // TRANSLATORS: {file} is the settings file's name; Tolvane is the plugin's.
                    tr("All is well: Tolvane is installed and reads {file} as written."),
                    {{"file", name}})};
    }
    // TRANSLATORS: {file} is the settings file's name.
    return {checkClean, text::filled(tr("The plugin reads {file} as written: nothing to report."),
                                     {{"file", name}})};
}

} // namespace

Verdict verdictOf(const CheckOutcome& outcome) {
    if (outcome.installation && outcome.installation->pluginCannotLoad()) {
        return {checkCannotLoad, cannotLoadHeadline(*outcome.installation)};
    }
    if (!outcome.settingsRead) {
        // TRANSLATORS: Tolvane is the plugin, Tolvane.ini its settings file: keep them as they are.
        return {checkWarnings, std::string(tr("Tolvane is installed but reads no Tolvane.ini: it "
                                              "runs with its built-in settings."))};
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
    verdict.code = std::max(verdict.code, checkCode(outcome.settings));
    verdict.headline = first + " " + verdict.headline;
    return verdict;
}

} // namespace tolvane::check
