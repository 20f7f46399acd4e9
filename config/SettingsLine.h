#pragma once
// One line of the settings file: name=digits, or a comment, header or empty line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// How the message logged for a rejected line begins (the line follows it as read), and how it
// ends: after a line that is not one name and one value around a single '=', or after one
// whose value is not a number a setting can hold.
inline constexpr std::string_view rejectedLineOpening = "cannot parse line: ";
inline constexpr std::string_view formatRejectionEnding =
    ", please make sure it is assembled of the correct format (<setting_name>=<settings_value>).";
inline constexpr std::string_view numberRejectionEnding = ", value is not a number.";

// What one line of the settings file does to the settings, told without doing it.
struct SettingsLineReading {
    enum class Effect {
        None,           // empty, or a comment or header line
        Assigns,        // name=digits whose value a setting can hold
        RejectedFormat, // not one name and one value around a single '='
        RejectedNumber, // the value is not digits only, or too large for a setting
    };
    Effect effect = Effect::None;
    std::string name;       // Assigns: the setting's name, byte for byte as written
    std::int32_t value = 0; // Assigns: the value the name gets
    std::string logText;    // a rejection: the message logged for the line (the log keeps it
                            // up to its first NUL byte, as it keeps any message)

    friend bool operator==(const SettingsLineReading&, const SettingsLineReading&) = default;
};

// Whether the line is rejected, so that the plugin logs it and leaves the settings alone.
bool isRejected(const SettingsLineReading& reading);

// Says what one line (without its line feed) does, touching neither the store nor the log:
// nothing for an empty line and one starting with '/', ';', '[' or a backslash; an assignment
// for name=digits; otherwise a rejection with the exact message the plugin logs for it.
SettingsLineReading readSettingsLine(std::string_view line);

// Applies one line (without its line feed) as readSettingsLine reads it: stores an assignment
// in the settings store, logs a rejection, and does nothing else.
void parseSettingsLine(const std::string& line);

// The pieces of the text between delimiters, in order. An empty text gives no piece, and a
// delimiter at the very end gives no empty piece after it ("a=" is the one piece "a").
std::vector<std::string> splitString(std::string_view text, char delimiter);

// Whether the text is one or more ASCII digits '0' to '9' and nothing else.
bool isAllDigits(std::string_view text);

} // namespace tolvane
