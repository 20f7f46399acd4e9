/*
 * Cuts the bytes into lines, classifies each with readSettingsLine and folds the results into a
 * copy of the defaults and an ordered list of messages.
 */
#include "SettingsFileReading.h"

#include "SettingsLoader.h"
#include "TextLines.h"

namespace tolvane {

SettingsFileReading readSettingsFile(const std::optional<std::string_view>& bytes,
                                     const char* fileName, const SettingsStore& defaults) {
    SettingsFileReading reading;
    reading.settings = defaults;
    // An absent file gives one message and the plain defaults; an empty one still gets the opening
    // and loaded messages.
    if (!bytes) {
        reading.logTexts.emplace_back(settingsFileMissingMessage);
        return reading;
    }
    reading.logTexts.push_back(settingsFileOpeningMessage(fileName));
    reading.lines = splitTextLines(*bytes);
    reading.lineReadings.reserve(reading.lines.size());
    for (const std::string& line : reading.lines) {
        const SettingsLineReading& lineReading =
            reading.lineReadings.emplace_back(readSettingsLine(line));
        if (lineReading.effect == SettingsLineReading::Effect::Assigns) {
            // A later line for the same name overwrites the earlier one.
            reading.settings[lineReading.name] = lineReading.value;
        } else if (isRejected(lineReading)) {
            reading.logTexts.push_back(lineReading.logText);
        }
    }
    reading.logTexts.emplace_back(settingsFileLoadedMessage);
    return reading;
}

} // namespace tolvane
