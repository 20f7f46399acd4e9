#pragma once
// The ten built-in settings, in force whenever the settings file does not say otherwise: the
// names and values of the settings table, as the plugin's store takes them.

#include "SettingsStore.h"
#include "SettingsTable.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tolvane {

struct DefaultSetting {
    std::string_view name;
    std::int32_t value;
};

namespace detail {

consteval std::array<DefaultSetting, settingsTable.size()> namesAndValues() {
    std::array<DefaultSetting, settingsTable.size()> defaults{};
    for (std::size_t index = 0; index < settingsTable.size(); ++index) {
        defaults[index] = {settingsTable[index].name, settingsTable[index].value};
    }
    return defaults;
}

} // namespace detail

// The built-in settings in table order, spelled exactly as the settings file must spell them
// (including "EnalbeHintWind"). "AutomaticallyTriggerHints" and "UsePaths" are stored but read
// by nothing.
inline constexpr std::array<DefaultSetting, settingsTable.size()> SettingsDefaults =
    detail::namesAndValues();

// A settings table holding all ten built-in settings.
SettingsStore defaultSettings();

} // namespace tolvane
