#include "CheckOutcome.h"

#include "TextFormat.h"

#include <algorithm>

namespace tolvane {

namespace {

std::string cannotLoadHeadline(const Installation& installation) {
    if (!installation.plugin.present && !installation.hook.present) {
        return "Tolvane will not run in the game: neither Tolvane.asi nor ScriptHookRDR2.dll is "
               "in this folder.";
    }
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

// What the findings come to, in a sentence, with the exit code it means.
Verdict findingsVerdict(const CheckOutcome& outcome) {
    const std::vector<Finding>& findings = outcome.settings.findings;
    const auto rejected = static_cast<std::size_t>(
        std::ranges::count(findings, Finding::Kind::Rejected, &Finding::kind));
    const std::size_t warnings = findings.size() - rejected;
    const std::string& name = outcome.settingsName;
    if (rejected > 0) {
        return {checkRejected,
                "The plugin ignores " + text::counted(rejected, "line") + " of " + name +
                    (warnings > 0 ? ", and there " + std::string(warnings == 1 ? "is " : "are ") +
                                        text::counted(warnings, "warning")
                                  : "") +
                    "."};
    }
    if (warnings > 0) {
        return {checkWarnings, "The plugin reads every line of " + name + ", but there " +
                                   (warnings == 1 ? "is " : "are ") +
                                   text::counted(warnings, "warning") + "."};
    }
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
        first += std::string(first.empty() ? "" : " ") + outcome.settingsName +
                 " does not look like a Tolvane.ini: none of its " +
                 text::counted(outcome.settings.foreign->names, "name") + " (in " +
                 text::counted(outcome.settings.foreign->lines, "line") + ") is a Tolvane setting.";
    }
    if (first.empty()) {
        return verdict;
    }
    verdict.code = std::max(verdict.code, checkCode(outcome.settings));
    verdict.headline = first + " " + verdict.headline;
    return verdict;
}

} // namespace tolvane
