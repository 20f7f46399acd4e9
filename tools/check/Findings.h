#pragma once
// What a settings file does that its writer may not expect: lines the plugin rejects, and
// warnings about what it silently ignores or about settings that combine surprisingly.

#include "PluginReading.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

struct Finding {
    enum class Kind { Rejected, Warning };
    Kind kind;
    std::size_t line; // 1 for the first line; 0 for the settings as a whole
    std::string text;
};

// Every finding about the file of these bytes as the plugin read them: those of single lines
// in line order, then those about the settings in force.
std::vector<Finding> findSettingsProblems(std::string_view bytes, const PluginReading& reading);

// The name with every byte outside printable ASCII written as \xNN, for quoting in a finding.
std::string visibleName(std::string_view name);

} // namespace tolvane
