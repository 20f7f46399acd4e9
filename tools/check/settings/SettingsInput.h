#pragma once
// The settings file as the checker reads it: a regular file of at most
// files::settingsFileMaxBytes, or the reason it was not read, told in the player's language.

#include "InputFile.h"

#include <filesystem>
#include <string>

namespace tolvane::check {

// Every byte of the settings file at `file`, or why it was not read.
files::InputFile readSettingsInput(const std::filesystem::path& file);

// Why it was not read, in the language in use: files::refusalReason's words in English.
std::string refusalWords(files::InputRefusal refusal);

// Whether the plugin, too, finds no file it can open there, and so logs the missing file and
// uses its built-in settings: not for a device, a pipe or a large file, which it opens.
bool pluginFindsNoFile(files::InputRefusal refusal);

} // namespace tolvane::check
