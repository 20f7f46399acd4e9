#pragma once
// The command line of tolvane-check.

#include <optional>
#include <span>
#include <string>

namespace tolvane {

struct CheckerOptions {
    bool help = false;
    bool version = false;
    std::optional<std::string> file; // none: Tolvane.ini in the program's own folder
    std::optional<std::string> html; // where the report page goes, when not beside the file
    bool noWait = false;
};

// The options of these arguments (the program's name left out); none when they are wrong.
std::optional<CheckerOptions> parseCheckerOptions(std::span<char* const> arguments);

} // namespace tolvane
