#pragma once
// The repair of one line of a settings file: what its writer meant by it, and the line(s) that
// say the same to the plugin, when that meaning is beyond doubt.

#include "SettingsLine.h"
#include "SettingsTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace tolvane::check {

// Why a line is left as it is although the plugin does not take it as its writer likely meant.
enum class Unrepairable {
    NoValue,           // name= with nothing after it
    Decimal,           // 5.5
    Signed,            // -5, +5
    TooLarge,          // more than a setting can hold
    NotANumber,        // a word, or a switch word for an amount
    SeveralEquals,     // a=b=c
    NotNameValue,      // no "=" at all
    UnknownName,       // neither a setting nor close to one
    SetOnSeveralLines, // the setting is given on several lines, and only the last counts
    TextAfterEnd,      // text after byte 0x1A, which the plugin never reads
    ForeignFile,       // the file does not look like a Tolvane.ini
    NotPlainText,      // repaired, the file would look like UTF-16: NUL bytes, or such a mark
    Unconfirmed,       // the plugin's reading of the repair is not what it was meant to be
};

struct LineRepair {
    enum class Outcome {
        AsMeant,    // the plugin takes the line as meant: nothing to do
        Repaired,   // `lines` say to the plugin what the line meant
        Unrepaired, // the meaning is in doubt: `why`
    };
    Outcome outcome = Outcome::AsMeant;
    std::vector<std::string> lines; // Repaired: what takes the line's place, in order
    // Repaired: for each of `lines`, what the plugin must make of it (nothing, or an assignment).
    std::vector<SettingsLineReading> meant;
    std::vector<std::string> fixes; // Repaired: what was wrong, each in a phrase
    bool needsNames = false;        // Repaired: it takes the name the checker suggests
    Unrepairable why = Unrepairable::NotNameValue; // Unrepaired
    // The built-in setting that the line is meant to set, whether or not it is repaired;
    // none for a comment, a header, an empty line or a name that is no setting.
    const BuiltInSetting* setting = nullptr;
};

// What the line (without its line end, and without a carriage return) means and how it is
// repaired. Safe: "#" comments begun with ";", blanks before a comment or header, around the
// name, around "=" and after the value removed, a line of blanks emptied, a comment after the
// value moved to a line of its own above it, a setting's name in the wrong case or with blanks
// inside spelt right, a switch word on a switch setting made 1 or 0, a whole number in quotes
// unquoted. With names: the name the checker suggests for a name close to a setting's.
LineRepair repairLine(std::string_view line);

// The built-in setting the line is meant to set (LineRepair::setting of repairLine), found
// without repairing the line: for a walk that asks only that of every line.
const BuiltInSetting* lineSetting(std::string_view line);

// Why a line is not repaired, in a phrase for a player.
std::string unrepairableText(Unrepairable why);

} // namespace tolvane::check
