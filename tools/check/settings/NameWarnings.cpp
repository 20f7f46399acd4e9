#include "NameWarnings.h"

#include "LineText.h"
#include "NameHints.h"
#include "SettingsTable.h"
#include "TextFormat.h"
#include "Translation.h"

#include <vector>

namespace tolvane::check {

using language::tr;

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
        // TRANSLATORS: what is odd about a setting's name, continuing "the name "X" ..." or
        // "nothing reads the name "X", which ..."; several are listed with "and".
        result.reasons.emplace_back(tr("begins with the byte-order mark"));
    }
    if (trimBlanks(result.core)) {
        // TRANSLATORS: what is odd about a setting's name, continuing "the name "X" ..." or
        // "nothing reads the name "X", which ...".
        result.reasons.emplace_back(tr("has blanks around it"));
    }
    if (result.core.starts_with('#')) {
        result.core.remove_prefix(1);
        trimBlanks(result.core);
        // TRANSLATORS: what is odd about a setting's name, continuing "the name "X" ..." or
        // "nothing reads the name "X", which ...".
        result.reasons.emplace_back(tr("begins with \"#\" (comments begin with \";\")"));
    }
    return result;
}

} // namespace

std::string_view meantName(std::string_view name) {
    return nameCore(name).core;
}

std::string unreadNameWarning(std::string_view name) {
    if (name.empty()) {
        return std::string(
            // TRANSLATORS: a warning about a line "=5", whose name is empty.
            tr("nothing reads a setting with an empty name"));
    }
    const NameCore core = nameCore(name);
    const std::string why = language::listed(core.reasons);
    if (!core.reasons.empty() && !core.core.empty() && findBuiltIn(core.core) != nullptr) {
        // TRANSLATORS: {name} is the name as the file writes it, {setting} the setting it is
        // meant to be, both in quotes; {why} lists what is odd about the name ("has blanks
        // around it").
        return text::filled(tr("the name {name} {why}, so the plugin stores it apart from "
                               "{setting}, which keeps its value"),
                            {{"name", quoted(name)}, {"why", why}, {"setting", quoted(core.core)}});
    }
    // TRANSLATORS: {name} is a name as the file writes it, in quotes.
    std::string text = text::filled(tr("nothing reads the name {name}"), {{"name", quoted(name)}});
    if (!core.reasons.empty()) {
        // TRANSLATORS: continues "nothing reads the name "X""; {why} lists what is odd about the
        // name ("has blanks around it").
        text += text::filled(tr(", which {why}"), {{"why", why}});
    }
    if (const auto nearest = nearestKnownName(core.core)) {
        // TRANSLATORS: continues "nothing reads the name "X""; {setting} is the name of the
        // setting meant, in quotes.
        text += text::filled(tr("; did you mean {setting}?"), {{"setting", quoted(*nearest)}});
        if (nameDistance(core.core, *nearest) == 0) {
            // TRANSLATORS: follows "did you mean "X"?" when only the case of letters differs.
            text += " " + std::string(tr("(names are case-sensitive)"));
        }
    }
    return text;
}

std::string storedOnlyWarning(std::string_view name) {
    if (name == builtIn(Setting::AutomaticallyTriggerHints).name) {
        return std::string(
            // TRANSLATORS: the quoted words are settings' names: keep them as they are, in quotes.
            tr("\"AutomaticallyTriggerHints\" is stored but nothing reads it: automatic hints "
               "cannot be switched off (a long \"AutomaticTriggersInterval\" makes them rare)"));
    }
    // TRANSLATORS: {name} is a setting's name, in quotes.
    return text::filled(tr("{name} is stored but nothing reads it: it has no effect"),
                        {{"name", quoted(name)}});
}

} // namespace tolvane::check
