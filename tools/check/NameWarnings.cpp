/*
 * Words the warning for a setting name that nothing in the plugin acts on. The name is stripped
 * down to its core, with each oddity removed kept as a reason. The core then decides between two
 * wordings: a built-in name in disguise, or a name that is not known, with the nearest known one
 * offered when there is one.
 */
#include "NameWarnings.h"

#include "LineText.h"
#include "NameHints.h"
#include "SettingsTable.h"
#include "TextFormat.h"

#include <vector>

namespace tolvane::check {

namespace {

// The name a writer most likely meant, with what keeps the plugin from reading it that way.
struct NameCore {
    std::string_view core;
    std::vector<std::string> reasons;
};

NameCore nameCore(std::string_view name) {
    NameCore result{name, {}};
    if (result.core.starts_with(byteOrderMark)) {
        result.core.remove_prefix(byteOrderMark.size());
        result.reasons.emplace_back("begins with the byte-order mark");
    }
    if (trimBlanks(result.core)) {
        result.reasons.emplace_back("has blanks around it");
    }
    if (result.core.starts_with('#')) {
        result.core.remove_prefix(1);
        // Blanks after the "#" give no reason of their own: "# Enabled" becomes "Enabled" with the
        // "#" alone reported.
        trimBlanks(result.core);
        result.reasons.emplace_back("begins with \"#\" (comments begin with \";\")");
    }
    return result;
}

} // namespace

std::string_view meantName(std::string_view name) {
    // The view points into the caller's text, so it must not outlive that text.
    return nameCore(name).core;
}

std::string unreadNameWarning(std::string_view name) {
    if (name.empty()) {
        return "nothing reads a setting with an empty name";
    }
    const NameCore core = nameCore(name);
    const std::string why = text::listed(core.reasons);
    if (!core.reasons.empty() && !core.core.empty() && findBuiltIn(core.core) != nullptr) {
        return "the name " + quoted(name) + " " + why + ", so the plugin stores it apart from " +
               quoted(core.core) + ", which keeps its value";
    }
    std::string text = "nothing reads the name " + quoted(name);
    if (!core.reasons.empty()) {
        text += ", which " + why;
    }
    if (const auto nearest = nearestKnownName(core.core)) {
        text += "; did you mean " + quoted(*nearest) + "?";
        // A distance of 0 means that letter case is all that differs, as in "enabled" for
        // "Enabled".
        if (nameDistance(core.core, *nearest) == 0) {
            text += " (names are case-sensitive)";
        }
    }
    return text;
}

std::string storedOnlyWarning(std::string_view name) {
    if (name == builtIn(Setting::AutomaticallyTriggerHints).name) {
        return "\"AutomaticallyTriggerHints\" is stored but nothing reads it: automatic hints "
               "cannot be switched off (a long \"AutomaticTriggersInterval\" makes them rare)";
    }
    return quoted(name) + " is stored but nothing reads it: it has no effect";
}

} // namespace tolvane::check
