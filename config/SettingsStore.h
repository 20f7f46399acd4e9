#pragma once
// The process-wide table of current settings: name to signed 32-bit value. Names are byte
// strings matched exactly (case-sensitive, no trimming; the empty name is a name like any
// other). The settings start-up installs the store and writes it; afterwards it is only read.

#include <cstdint>
#include <map>
#include <string>

namespace tolvane {

// An ordered table of settings, in plain byte-wise order of the names.
using SettingsStore = std::map<std::string, std::int32_t>;

// Replaces the process-wide store with a copy of these settings; nothing of an earlier store
// carries over.
void installSettingsStore(const SettingsStore& settings);

// The process-wide store as it stands.
const SettingsStore& installedSettings();

// The value a look-up gives for a name the settings do not hold.
inline constexpr std::int32_t absentSetting = -1;

// Whether a setting of this looked-up value is on: neither absent nor 0.
constexpr bool isOnValue(std::int32_t value) {
    return value != absentSetting && value != 0;
}

// The stored value of this setting, or absentSetting when the store does not hold the name;
// never inserts.
std::int32_t getSetting(const char* name);

// Whether this setting is on (isOnValue of getSetting).
bool isSettingOn(const char* name);

// Stores this value under this name, replacing the value the name held or inserting the name.
void assignSetting(const std::string& name, std::int32_t value);

} // namespace tolvane
