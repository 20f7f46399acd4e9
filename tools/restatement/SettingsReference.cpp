/*
 * Works out what loading a settings file must leave: the store of names and values, the log
 * messages and one value for each setting. referenceSettings fills the store from a built-in
 * table, lets messagesApplying work through the file's lines, and then copies the result into an
 * array indexed by Setting. The queries value and on read that array alone, so a later change to
 * the store does not show in them.
 */
#include "SettingsReference.h"

#include "LineRules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tolvane::restatement {

namespace {

struct BuiltIn {
    Setting setting;
    std::string_view name;
    std::int32_t value;
};

constexpr std::array builtIns{
    BuiltIn{Setting::Enabled, "Enabled", 1},
    BuiltIn{Setting::HintDuration, "HintDuration", 5},
    BuiltIn{Setting::NormalWindSpeed, "NormalWindSpeed", 15},
    BuiltIn{Setting::HintWindSpeed, "HintWindSpeed", 70},
    BuiltIn{Setting::EnalbeHintWind, "EnalbeHintWind", 1},
    BuiltIn{Setting::AutomaticallyTriggerHints, "AutomaticallyTriggerHints", 1},
    BuiltIn{Setting::AutomaticTriggersInterval, "AutomaticTriggersInterval", 40},
    BuiltIn{Setting::AllowInMissions, "AllowInMissions", 0},
    BuiltIn{Setting::UsePaths, "UsePaths", 0},
    BuiltIn{Setting::DisableWhenRadarIsVisible, "DisableWhenRadarIsVisible", 1},
};

// The table is indexed by the setting.
constexpr bool inSettingOrder() {
    for (std::size_t index = 0; index < builtIns.size(); ++index) {
        if (builtIns[index].setting != static_cast<Setting>(index)) {
            return false;
        }
    }
    return true;
}
// Both halves are needed: a table cut short at its end still passes the order check, and
// settingName indexes it without a bounds check. A new setting needs its enumerator, its row here
// and settingCount changed together.
static_assert(inSettingOrder() && builtIns.size() == settingCount);

constexpr std::int32_t notStored = -1;
constexpr std::string_view noFileMessage =
    "Unable to load from data file, please make sure it exists.";
constexpr std::string_view openingMessage = "loading settings file: Tolvane.ini";
constexpr std::string_view closingMessage = "settings file loaded";
constexpr std::string_view rejectedPrefix = "cannot parse line: ";
constexpr std::string_view numberEnding = ", value is not a number.";
constexpr std::string_view formatEnding =
    ", please make sure it is assembled of the correct format (<setting_name>=<settings_value>).";

// The log message for a rejected line, or none for a line the log does not mention.
std::optional<std::string> rejection(const std::string& line, LineReading::Effect effect) {
    switch (effect) {
    case LineReading::Effect::RejectedFormat:
        return std::string(rejectedPrefix) + line + std::string(formatEnding);
    case LineReading::Effect::RejectedNumber:
        return std::string(rejectedPrefix) + line + std::string(numberEnding);
    default:
        return std::nullopt;
    }
}

// Applies the file's accepted lines to the store; the messages loading it logs, unstamped.
std::vector<std::string> messagesApplying(const std::string& file,
                                          std::map<std::string, std::int32_t>& store) {
    std::vector<std::string> messages{std::string(openingMessage)};
    for (const std::string& line : fileLines(file)) {
        LineReading reading = readLine(line);
        if (reading.effect == LineReading::Effect::Assigns) {
            // A later line for the same name overwrites an earlier one, so HintDuration accepted
            // as 8 and then as 9 leaves 9. A name outside the table becomes an extra store entry,
            // which values never shows.
            store[std::move(reading.name)] = reading.value;
        } else if (std::optional<std::string> message = rejection(line, reading.effect)) {
            messages.push_back(std::move(*message));
        }
    }
    messages.emplace_back(closingMessage);
    // A message goes to the log as a zero-terminated text: a NUL byte in a quoted line ends it.
    for (std::string& message : messages) {
        // When there is no NUL, find gives npos and the size stays. For the rejected line "ab",
        // NUL, "c" the NUL sits at index 21, after the 19 characters of the prefix, so the text
        // ends at "ab" and loses the explanation too.
        message.resize(std::min(message.size(), message.find('\0')));
    }
    return messages;
}

} // namespace

std::string_view settingName(Setting setting) {
    return builtIns[static_cast<std::size_t>(setting)].name;
}

std::int32_t SettingsReference::value(Setting setting) const {
    return values[static_cast<std::size_t>(setting)];
}

bool SettingsReference::on(Setting setting) const {
    // Any other number counts as on, negative ones included: 70 and -2 are on.
    const std::int32_t stored = value(setting);
    return stored != notStored && stored != 0;
}

SettingsReference referenceSettings(const std::optional<std::string>& file) {
    SettingsReference reference;
    for (const BuiltIn& builtIn : builtIns) {
        reference.store.emplace(builtIn.name, builtIn.value);
    }
    // An empty file is not the same as no file: it still logs the opening and closing messages,
    // while no file gives one message and leaves the built-in values.
    reference.logMessages = file ? messagesApplying(*file, reference.store)
                                 : std::vector<std::string>{std::string(noFileMessage)};
    for (const BuiltIn& builtIn : builtIns) {
        const auto found = reference.store.find(std::string(builtIn.name));
        reference.values[static_cast<std::size_t>(builtIn.setting)] =
            found == reference.store.end() ? notStored : found->second;
    }
    return reference;
}

} // namespace tolvane::restatement
