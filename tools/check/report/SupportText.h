#pragma once
// The summary a player hands on to whoever helps (a forum post, a bug report): plain text in the
// language of the check, with no private path in it.

#include "CheckOutcome.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tolvane::check {

// The folder by its last two components, with the home folder that holds it written "~" and a
// Windows user's folder (C:\Users\NAME) never named: "Games/RDR2", "~/Desktop", "~".
std::string privateFolderName(const std::filesystem::path& folder,
                              const std::optional<std::filesystem::path>& home);

// The home folder of the user running the checker (USERPROFILE on Windows, HOME elsewhere).
std::optional<std::filesystem::path> homeFolder();

// The summary: the checker's version; the folder; Tolvane.asi's size, SHA-256 and version; the
// files the script hook and its loader deal in, with their sizes; the settings in force, each
// with where it comes from, and the findings; what the game's logs say.
std::string supportText(const CheckOutcome& outcome);

} // namespace tolvane::check
