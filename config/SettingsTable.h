#pragma once
// The table of the built-in settings, and the settings file's name and missing-file message:
// what the plugin, its tools and their help texts all know of the settings, said once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvane {

// The built-in settings, in the order of the table below.
enum class Setting {
    Enabled,
    HintDuration,
    NormalWindSpeed,
    HintWindSpeed,
    EnalbeHintWind, // spelt as the plugin spells it
    AutomaticallyTriggerHints,
    AutomaticTriggersInterval,
    AllowInMissions,
    UsePaths,
    DisableWhenRadarIsVisible,
};

// Whether some part of the plugin looks the setting up, or the store only keeps it.
enum class SettingUse : std::uint8_t { Read, StoredOnly };

// Whether the setting is off at 0 and on otherwise, or holds a number of something.
enum class SettingKind : std::uint8_t { Switch, Amount };

// Whether the name is spelt as a player expects, or misspelt by the plugin itself and so to be
// written in the file just as misspelt.
enum class NameSpelling : std::uint8_t { Plain, ThePlugins };

struct BuiltInSetting {
    Setting setting;
    std::string_view name; // exactly as the settings file must spell it
    std::int32_t value;    // the built-in value, in force when the file does not set it
    SettingUse use;
    SettingKind kind;
    NameSpelling spelling = NameSpelling::Plain;
};

inline constexpr std::array<BuiltInSetting, 10> settingsTable{{
    {Setting::Enabled, "Enabled", 1, SettingUse::Read, SettingKind::Switch},
    {Setting::HintDuration, "HintDuration", 5, SettingUse::Read, SettingKind::Amount},
    {Setting::NormalWindSpeed, "NormalWindSpeed", 15, SettingUse::Read, SettingKind::Amount},
    {Setting::HintWindSpeed, "HintWindSpeed", 70, SettingUse::Read, SettingKind::Amount},
    {Setting::EnalbeHintWind, "EnalbeHintWind", 1, SettingUse::Read, SettingKind::Switch,
     NameSpelling::ThePlugins},
    {Setting::AutomaticallyTriggerHints, "AutomaticallyTriggerHints", 1, SettingUse::StoredOnly,
     SettingKind::Switch},
    {Setting::AutomaticTriggersInterval, "AutomaticTriggersInterval", 40, SettingUse::Read,
     SettingKind::Amount},
    {Setting::AllowInMissions, "AllowInMissions", 0, SettingUse::Read, SettingKind::Switch},
    {Setting::UsePaths, "UsePaths", 0, SettingUse::StoredOnly, SettingKind::Switch},
    {Setting::DisableWhenRadarIsVisible, "DisableWhenRadarIsVisible", 1, SettingUse::Read,
     SettingKind::Switch},
}};

// The table is indexed by the setting.
consteval bool inSettingOrder() {
    for (std::size_t index = 0; index < settingsTable.size(); ++index) {
        if (settingsTable[index].setting != static_cast<Setting>(index)) {
            return false;
        }
    }
    return true;
}
static_assert(inSettingOrder());

// The table's row of the setting.
constexpr const BuiltInSetting& builtIn(Setting setting) {
    return settingsTable[static_cast<std::size_t>(setting)];
}

// The table's row of the setting with exactly this name; none for any other name.
constexpr const BuiltInSetting* findBuiltIn(std::string_view name) {
    for (const BuiltInSetting& row : settingsTable) {
        if (row.name == name) {
            return &row;
        }
    }
    return nullptr;
}

// The settings file, in the current directory of the game.
inline constexpr std::string_view settingsFileName = "Tolvane.ini";

// What the plugin logs when it cannot open the settings file; it then uses the built-in values.
inline constexpr std::string_view settingsFileMissingMessage =
    "Unable to load from data file, please make sure it exists.";

} // namespace tolvane
