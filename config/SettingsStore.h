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

// The plugin's rule of looking a setting up: the value of this setting in these settings, or
// -1 when they do not hold the name.
std::int32_t settingValue(const SettingsStore& settings, const char* name);

// The plugin's rule of a switch: on unless the setting is absent or 0.
bool settingOn(const SettingsStore& settings, const char* name);

// settingValue in the process-wide store; never inserts.
std::int32_t getSetting(const char* name);

// settingOn in the process-wide store.
bool isSettingOn(const char* name);

// Stores this value under this name, replacing the value the name held or inserting the name.
void assignSetting(const std::string& name, std::int32_t value);

} // namespace tolvane
