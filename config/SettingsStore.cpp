#include "SettingsStore.h"

namespace tolvane {

namespace {

SettingsStore& store() {
    static SettingsStore instance;
    return instance;
}

constexpr std::int32_t absentSetting = -1;

} // namespace

void installSettingsStore(const SettingsStore& settings) {
    // Copy first, so a failed copy leaves the store in force untouched.
    SettingsStore fresh = settings;
    store() = std::move(fresh);
}

const SettingsStore& installedSettings() {
    return store();
}

std::int32_t settingValue(const SettingsStore& settings, const char* name) {
    const auto found = settings.find(std::string{name});
    return found == settings.end() ? absentSetting : found->second;
}

bool settingOn(const SettingsStore& settings, const char* name) {
    const std::int32_t value = settingValue(settings, name);
    return value != absentSetting && value != 0;
}

std::int32_t getSetting(const char* name) {
    return settingValue(store(), name);
}

bool isSettingOn(const char* name) {
    return settingOn(store(), name);
}

void assignSetting(const std::string& name, std::int32_t value) {
    store()[name] = value;
}

} // namespace tolvane
