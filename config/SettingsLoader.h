#pragma once
// The settings start-up: records the player, calms the wind and reads "Tolvane.ini" in the
// current directory over the built-in settings. Problems are logged, never reported.

#include "SettingsStore.h"

namespace tolvane {

// Stores the player's character handle, sets the wind speed to 2.0, then loads "Tolvane.ini"
// over the built-in settings.
void loadSettings();

// Installs a copy of the defaults as the store, then applies each line of the named file in
// order, logging the outcome; a file that cannot be opened leaves the defaults in force.
void loadSettingsFile(const char* fileName, const SettingsStore& defaults);

} // namespace tolvane
