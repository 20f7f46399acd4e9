#include "SettingsLoader.h"

#include "FileBytes.h"
#include "GameOps.h"
#include "LogFile.h"
#include "SettingsDefaults.h"
#include "SettingsLine.h"
#include "TextLines.h"

#include <optional>
#include <string>

namespace tolvane {

std::string settingsFileOpeningMessage(const char* fileName) {
    return std::string{"loading settings file: "} + fileName;
}

void loadSettings() {
    playerCharacter = getPlayerCharacter();
    // Set before any setting is known, so it holds even when the file turns the plugin off.
    setWindSpeed(startUpWindSpeed);
    loadSettingsFile(settingsFileName.data(), defaultSettings());
}

void loadSettingsFile(const char* fileName, const SettingsStore& defaults) {
    // The defaults are in force before the file is even looked at.
    installSettingsStore(defaults);
    const std::optional<std::string> bytes = readFileBytes(fileName);
    if (!bytes) {
        logMessage(std::string{settingsFileMissingMessage});
        return;
    }
    logMessage(settingsFileOpeningMessage(fileName));
    for (const std::string& line : splitTextLines(*bytes)) {
        parseSettingsLine(line);
    }
    logMessage(std::string{settingsFileLoadedMessage});
}

} // namespace tolvane
