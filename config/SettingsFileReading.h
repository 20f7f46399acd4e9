#pragma once
// What loading a settings file does, told without doing it: for tools that must know what the
// plugin makes of a file without touching the settings store or the log.

#include "SettingsLine.h"
#include "SettingsStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

struct SettingsFileReading {
    std::vector<std::string> lines;                // the lines as the loader cuts them
    std::vector<SettingsLineReading> lineReadings; // one for each line, in order
    SettingsStore settings;                        // the store the file leaves in force
    std::vector<std::string> logTexts;             // the messages the loader logs, in order
};

// What loadSettingsFile does with a file of these bytes (nothing when it cannot be opened)
// under this name, over these defaults: the same lines, store and messages, with no side
// effect.
SettingsFileReading readSettingsFile(const std::optional<std::string_view>& bytes,
                                     const char* fileName, const SettingsStore& defaults);

} // namespace tolvane
