#include "CheckOutcome.h"

#include <algorithm>

namespace tolvane {

namespace {

std::string counted(std::size_t count, std::string_view what) {
    return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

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

} // namespace

Verdict verdictOf(const CheckOutcome& outcome) {
    if (outcome.installation && outcome.installation->pluginCannotLoad()) {
        return {checkCannotLoad, cannotLoadHeadline(*outcome.installation)};
    }
    if (!outcome.settingsRead) {
        return {checkWarnings, "Tolvane is installed but reads no Tolvane.ini: it runs with its "
                               "built-in settings."};
    }
    const std::vector<Finding>& findings = outcome.settings.findings;
    const auto rejected = static_cast<std::size_t>(
        std::ranges::count(findings, Finding::Kind::Rejected, &Finding::kind));
    const std::size_t warnings = findings.size() - rejected;
    const std::string& name = outcome.settingsName;
    if (rejected > 0) {
        return {checkRejected,
                "The plugin ignores " + counted(rejected, "line") + " of " + name +
                    (warnings > 0 ? ", and there " + std::string(warnings == 1 ? "is " : "are ") +
                                        counted(warnings, "warning")
                                  : "") +
                    "."};
    }
    if (warnings > 0) {
        return {checkWarnings, "The plugin reads every line of " + name + ", but there " +
                                   (warnings == 1 ? "is " : "are ") + counted(warnings, "warning") +
                                   "."};
    }
    if (outcome.installation) {
        return {checkClean, "All is well: Tolvane is installed and reads " + name + " as written."};
    }
    return {checkClean, "The plugin reads " + name + " as written: nothing to report."};
}

} // namespace tolvane
