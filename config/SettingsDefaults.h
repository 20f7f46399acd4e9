#pragma once
// The ten built-in settings, in force whenever the settings file does not say otherwise.

#include "SettingsStore.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace tolvane {

struct DefaultSetting {
    std::string_view name;
    std::int32_t value;
};

// The built-in settings, spelled exactly as the settings file must spell them (including
// "EnalbeHintWind"). "AutomaticallyTriggerHints" and "UsePaths" are stored but read by nothing.
inline constexpr std::array<DefaultSetting, 10> SettingsDefaults{{
    {"Enabled", 1},
    {"HintDuration", 5},
    {"NormalWindSpeed", 15},
    {"HintWindSpeed", 70},
    {"EnalbeHintWind", 1},
    {"AutomaticallyTriggerHints", 1},
    {"AutomaticTriggersInterval", 40},
    {"AllowInMissions", 0},
    {"UsePaths", 0},
    {"DisableWhenRadarIsVisible", 1},
}};

// A settings table holding all ten built-in settings.
SettingsStore defaultSettings();

} // namespace tolvane
