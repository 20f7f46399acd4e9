#pragma once
// What a settings file does that its writer may not expect: lines the plugin rejects, and
// warnings about what it silently ignores or about settings that combine surprisingly.

#include "FileEncoding.h"

#include <cstddef>
#include <map>
#include <optional>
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

// How much a report finds, counted once for its summary, its verdict and its exit code.
struct FindingCounts {
    std::size_t rejectedLines = 0; // lines the plugin rejects
    std::size_t warnings = 0;      // warnings about the file as the plugin reads it
    // A file the plugin cannot read: what would still be wrong once it is saved as it reads it.
    std::size_t resavedRejectedLines = 0;
    std::size_t resavedWarnings = 0;
};

// Counts the finding in.
void countFinding(const Finding& finding, FindingCounts& counts);

// The findings a report leaves out, only counted: a long report shows the first few of each
// topic (ReportLimits.h), and the rest are never put in words.
struct UnshownFindings {
    std::map<Finding::Topic, std::size_t> byTopic;
    FindingCounts counts;
};

// What the findings say about each line of the report (1 for the first, as Finding::line), for
// the repair to look at, whether or not a report shows those findings.
struct LineFindings {
    std::vector<bool> aboutLine; // [line - 1]: a finding about the line itself (Subject::Line)
    std::vector<bool> setAgain;  // [line - 1]: a finding that its name is set again (Repeat)
    std::optional<std::size_t> textAfterEnd; // the line of the finding on text after byte 0x1A
};

// The word that marks a finding of this kind in a report, in the language in use: "rejected",
// "warning".
std::string_view kindWord(Finding::Kind kind);

// The one finding about a UTF-16 file, which the plugin cuts into `lines` lines and rejects
// `rejected` of: whatever it holds, the plugin takes none of it as written.
Finding utf16Finding(std::size_t rejected, std::size_t lines);

} // namespace tolvane::check
