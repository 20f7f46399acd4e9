#include "CheckerOptions.h"

#include <string_view>

namespace tolvane {

std::optional<CheckerOptions> parseCheckerOptions(std::span<char* const> arguments) {
    CheckerOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if ((argument == "--help" || argument == "-h") && arguments.size() == 1) {
            options.help = true;
        } else if (argument == "--version" && arguments.size() == 1) {
            options.version = true;
        } else if (argument == "--no-wait" && !options.noWait) {
            options.noWait = true;
        } else if (argument == "--html" && !options.html && i + 1 < arguments.size()) {
            options.html = arguments[++i];
        } else if (!argument.starts_with('-') && !options.file) {
            options.file = argument;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

} // namespace tolvane
