#pragma once
// What the plugin must make of a settings file, worked out from the restated line rules over a
// table of the built-in settings of its own (restated on purpose, not taken from the plugin).

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::restatement {

// The settings the plugin reads, so that a misspelt name cannot be asked for.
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

inline constexpr std::size_t settingCount = 10;

// The name under which the setting is stored and written in the file.
std::string_view settingName(Setting setting);

struct SettingsReference {
    std::map<std::string, std::int32_t> store; // the built-in settings with the accepted lines
    std::vector<std::string> logMessages;      // what loading writes to the log, unstamped
    std::array<std::int32_t, settingCount> values{}; // the store's value of each setting, or -1

    // The value stored for the setting, or -1 when there is none.
    std::int32_t value(Setting setting) const;
    // On: stored and neither -1 nor 0.
    bool on(Setting setting) const;
};

// What loading `file` leaves: the settings file's bytes, or none when there is no file.
SettingsReference referenceSettings(const std::optional<std::string>& file);

} // namespace tolvane::restatement
