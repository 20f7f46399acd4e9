#pragma once
// The settings start-up: records the player, calms the wind and reads the settings file in the
// current directory over the built-in settings. Problems are logged, never reported.

#include "SettingsStore.h"
#include "SettingsTable.h"

#include <string>
#include <string_view>

namespace tolvane {

// The wind speed the start-up sets before any setting is known.
inline constexpr float startUpWindSpeed = 2.0f;

// Stores the player's character handle, sets the wind speed to startUpWindSpeed, then loads the
// settings file (settingsFileName) over the built-in settings.
void loadSettings();

// The messages the loader logs around the lines of a file, exactly: settingsFileMissingMessage
// when the file cannot be opened, or the opening one naming the file and, after the lines, the
// closing one.
std::string settingsFileOpeningMessage(const char* fileName);
inline constexpr std::string_view settingsFileLoadedMessage = "settings file loaded";

// Installs a copy of the defaults as the store, then applies each line of the named file in
// order, logging the outcome; a file that cannot be opened leaves the defaults in force.
void loadSettingsFile(const char* fileName, const SettingsStore& defaults);

} // namespace tolvane
