#pragma once
// The plugin's look-up of a setting, in settings that the tools hold without installing them
// as the process-wide store.

#include "SettingsStore.h"
#include "SettingsTable.h"

#include <cstdint>

namespace tolvane {

// The value of the setting in these settings, as getSetting gives it from the store.
std::int32_t valueIn(const SettingsStore& settings, Setting setting);

// Whether the setting is on in these settings, as isSettingOn tells it from the store.
bool isOnIn(const SettingsStore& settings, Setting setting);

} // namespace tolvane
