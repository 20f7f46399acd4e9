#pragma once
// Everything one run of the checker found, and the verdict a player reads first.

#include "Installation.h"
#include "LogFiles.h"
#include "SettingsCheck.h"

#include <optional>
#include <string>

namespace tolvane::check {

// Exit code of a folder check whose installation keeps the plugin from loading at all.
inline constexpr int checkCannotLoad = 4;

struct Verdict {
    int code = checkClean; // checkClean, checkWarnings, checkRejected or checkCannotLoad
    std::string headline;  // one sentence
};

struct CheckOutcome {
    std::string settingsName;                 // the settings file as the player named it
    std::optional<Installation> installation; // only when a game folder was checked
    bool settingsRead = false;                // false: the plugin would use the built-in values
    SettingsReport settings;
    std::optional<GameFolderEvidence> evidence; // what the game left in the folder checked
    std::string folderName; // the folder checked, named with no private path (SupportText.h)
};

// The worst that the outcome shows, in a sentence.
Verdict verdictOf(const CheckOutcome& outcome);

} // namespace tolvane::check
