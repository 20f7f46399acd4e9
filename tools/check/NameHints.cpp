#include "NameHints.h"

#include "SettingsDefaults.h"

#include <algorithm>
#include <array>

namespace tolvane {

namespace {

// Built-in settings that the store keeps but that nothing looks up.
constexpr std::array<std::string_view, 2> storedOnlyNames{"AutomaticallyTriggerHints", "UsePaths"};

bool isBuiltIn(std::string_view name) {
    return std::ranges::any_of(SettingsDefaults,
                               [&](const DefaultSetting& setting) { return setting.name == name; });
}

} // namespace

bool isStoredOnlySetting(std::string_view name) {
    return std::ranges::find(storedOnlyNames, name) != storedOnlyNames.end();
}

bool isReadSetting(std::string_view name) {
    return isBuiltIn(name) && !isStoredOnlySetting(name);
}

std::optional<std::string_view> nearestKnownName(std::string_view name) {
    std::array<std::string_view, SettingsDefaults.size()> names;
    std::ranges::transform(SettingsDefaults, names.begin(), &DefaultSetting::name);
    return nearestName(name, names);
}

} // namespace tolvane
