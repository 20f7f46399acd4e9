#include "SettingsStore.h"

namespace tolvane {

namespace {

SettingsStore& store() {
    static SettingsStore instance;
    return instance;
}

} // namespace

void installSettingsStore(const SettingsStore& settings) {
    // Copy first, so a failed copy leaves the store in force untouched.
    SettingsStore fresh = settings;
    store() = std::move(fresh);
}

const SettingsStore& installedSettings() {
    return store();
}

std::int32_t getSetting(const char* name) {
    const auto found = store().find(std::string{name});
    return found == store().end() ? absentSetting : found->second;
}

bool isSettingOn(const char* name) {
    return isOnValue(getSetting(name));
}

void assignSetting(const std::string& name, std::int32_t value) {
    store()[name] = value;
}

} // namespace tolvane
