/*
 * Works out the settings and the log messages that loading a given file should produce. It starts
 * from a table of built-in values, lets each accepted line overwrite its entry, and adds a message
 * for each rejected one. The messages are in log order, so a comparison can go through them one by
 * one.
 */
#include "SettingsReference.h"

#include "ReferenceRules.h"

#include <algorithm>

namespace tolvane::explore {

std::int32_t SettingsReference::value(const std::string& name) const {
    const auto found = store.find(name);
    return found == store.end() ? -1 : found->second;
}

bool SettingsReference::on(const std::string& name) const {
    const std::int32_t stored = value(name);
    // A missing name reads as -1 and so is off, the same as a stored -1; other nonzero values,
    // such as 2 or -5, are on.
    return stored != -1 && stored != 0;
}

SettingsReference referenceSettings(const std::optional<std::string>& file) {
    SettingsReference reference;
    reference.store = {{"Enabled", 1},
                       {"HintDuration", 5},
                       {"NormalWindSpeed", 15},
                       {"HintWindSpeed", 70},
                       {"EnalbeHintWind", 1},
                       {"AutomaticallyTriggerHints", 1},
                       {"AutomaticTriggersInterval", 40},
                       {"AllowInMissions", 0},
                       {"UsePaths", 0},
                       {"DisableWhenRadarIsVisible", 1}};
    if (!file) {
        reference.logMessages = {"Unable to load from data file, please make sure it exists."};
        return reference;
    }
    // An empty file that exists takes this path too; only a missing one keeps the single message
    // above.
    reference.logMessages = {"loading settings file: Tolvane.ini"};
    for (const std::string& line : reference::fileLines(*file)) {
        const reference::LineOutcome outcome = reference::lineOutcome(line);
        if (outcome.kind == reference::LineKind::Accepted) {
            // Lines are taken in file order, so of two accepted lines for one name the later one
            // counts.
            reference.store[outcome.assignment.name] = outcome.assignment.value;
        } else if (outcome.kind == reference::LineKind::Rejected) {
            // Two pieces make a line whose value is no number the store holds; any other count
            // is the wrong shape.
            const bool twoPieces = reference::pieces(line, '=').size() == 2;
            reference.logMessages.push_back(
                "cannot parse line: " + line +
                (twoPieces ? ", value is not a number."
                           : ", please make sure it is assembled of the correct format "
                             "(<setting_name>=<settings_value>)."));
        }
    }
    reference.logMessages.emplace_back("settings file loaded");
    // A message goes to the log as a zero-terminated text: a NUL byte in a quoted line ends it.
    for (std::string& message : reference.logMessages) {
        // Without a NUL, find gives npos and the size wins, so nothing is cut. The quoted line
        // starts at offset 19: for a line with a NUL after two characters, 21 characters stay and
        // the reason behind it is lost as well.
        message.resize(std::min(message.size(), message.find('\0')));
    }
    return reference;
}

} // namespace tolvane::explore
