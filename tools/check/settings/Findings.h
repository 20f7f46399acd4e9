#pragma once
// What a settings file does that its writer may not expect: lines the plugin rejects, and
// warnings about what it silently ignores or about settings that combine surprisingly.

#include "FileEncoding.h"
#include "SettingsFileReading.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::check {

// What a repair of the file does about a finding (see Repair.h).
struct FindingRepair {
    enum class Kind {
        None,        // nothing for a repair to do: a choice of values, a setting nothing reads
        Safe,        // --fix repairs it
        WithNames,   // --fix --names repairs it: it takes a name the checker suggests
        NotRepaired, // left to the player, for the reason `text` gives
    };
    Kind kind = Kind::None;
    std::vector<std::string> lines; // Safe, WithNames: the line(s) that take the line's place
    std::string text; // Safe, WithNames: what is repaired; NotRepaired: why not, in a phrase
};

struct Finding {
    enum class Kind { Rejected, Warning };
    // What a finding is about; a long report shows only the first few of each topic.
    enum class Topic {
        Encoding, // the file's encoding, or a line its line ends spoil
        Shape,    // a line that is not of the form name=value
        Value,    // a value that is not a number a setting can hold
        Name,     // a name that nothing reads
        Other,    // repeats, Ctrl-Z, the settings as a whole
    };
    // Whether it is about the file as the plugin reads it, or about the text a file the plugin
    // cannot read holds, as it would be once saved as the plugin reads it.
    enum class About { File, ResavedText };
    // What the finding is about, which decides what a repair can do for it.
    enum class Subject {
        Line,         // the line itself: its shape, its value or its name
        Repeat,       // a name set again on a later line
        StoredOnly,   // a setting the plugin stores and nothing reads
        TextAfterEnd, // text after byte 0x1A, which the plugin never reads
        Settings,     // the settings in force as a whole
        Encoding,     // the encoding of the whole file
    };
    Kind kind;
    std::size_t line; // 1 for the first line; 0 for the settings as a whole
    std::string text;
    Topic topic = Topic::Other;
    About about = About::File;
    std::size_t rejects = 1; // Rejected: how many of the plugin's lines it stands for
    Subject subject = Subject::Line;
    FindingRepair repair = {}; // what --fix does about it
    // The line as an editor shows the file and the repair numbers it (ShownLines.h): `line`
    // but where carriage returns alone end lines; 0 likewise.
    std::size_t shownLine = 0;
};

// The word that marks a finding of this kind in a report, in the language in use: "rejected",
// "warning".
std::string_view kindWord(Finding::Kind kind);

// Every finding about the file of these bytes, which the plugin reads as `reading` says: those
// of single lines in line order, then those about the settings in force. For a file that is not
// UTF-16.
std::vector<Finding> findSettingsProblems(std::string_view bytes, const FileEncoding& encoding,
                                          const SettingsFileReading& reading);

// The one finding about a UTF-16 file, which the plugin reads as `reading` says: whatever it
// holds, the plugin takes none of it as written.
Finding utf16Finding(const SettingsFileReading& reading);

} // namespace tolvane::check
