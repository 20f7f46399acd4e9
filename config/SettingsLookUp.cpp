// Kept out of SettingsStore.cpp: the plugin links that file and never needs these.
#include "SettingsLookUp.h"

#include <string>

namespace tolvane {

std::int32_t valueIn(const SettingsStore& settings, Setting setting) {
    const auto found = settings.find(std::string(builtIn(setting).name));
    return found == settings.end() ? absentSetting : found->second;
}

bool isOnIn(const SettingsStore& settings, Setting setting) {
    return isOnValue(valueIn(settings, setting));
}

} // namespace tolvane
