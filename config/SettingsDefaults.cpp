/*
 * Builds a new store from the built-in table on each call, keyed by name.
 */
#include "SettingsDefaults.h"

namespace tolvane {

SettingsStore defaultSettings() {
    SettingsStore settings;
    for (const DefaultSetting& setting : SettingsDefaults) {
        settings.emplace(setting.name, setting.value);
    }
    return settings;
}

} // namespace tolvane
