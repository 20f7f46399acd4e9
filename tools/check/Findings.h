#pragma once
// What a settings file does that its writer may not expect: lines the plugin rejects, and
// warnings about what it silently ignores or about settings that combine surprisingly.

#include "FileEncoding.h"
#include "SettingsFileReading.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

struct Finding {
    enum class Kind { Rejected, Warning };
    // What a finding is about; a long report shows only the first few of each topic.
    enum class Topic {
        Encoding, // a line the file's encoding or line ends spoil
        Shape,    // a line that is not of the form name=value
        Value,    // a value that is not a number a setting can hold
        Name,     // a name that nothing reads
        Other,    // repeats, Ctrl-Z, the settings as a whole
    };
    Kind kind;
    std::size_t line; // 1 for the first line; 0 for the settings as a whole
    std::string text;
    Topic topic = Topic::Other;
};

// Every finding about the file of these bytes, which the plugin reads as `reading` says: those
// of single lines in line order, then those about the settings in force.
std::vector<Finding> findSettingsProblems(std::string_view bytes, const FileEncoding& encoding,
                                          const SettingsFileReading& reading);

// The setting a name most likely means: without a byte-order mark before it, blanks around it
// and a "#" before it.
std::string_view meantName(std::string_view name);

} // namespace tolvane
