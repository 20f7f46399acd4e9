#pragma once
// Text for the CSV files the tools write: one quoting rule, shared by every writer.

#include <string>
#include <string_view>

namespace tolvane::text {

// A CSV field, in double quotes (doubled inside) when it holds a comma, a quote or a line break.
inline std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char character : text) {
        quoted += character;
        if (character == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

} // namespace tolvane::text
