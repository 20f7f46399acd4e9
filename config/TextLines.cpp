#include "TextLines.h"

namespace tolvane {

namespace {

constexpr char endOfText = '\x1A'; // Ctrl-Z

} // namespace

std::vector<std::string> splitTextLines(std::string_view bytes) {
    if (const auto stop = bytes.find(endOfText); stop != std::string_view::npos) {
        bytes = bytes.substr(0, stop);
    }
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char byte = bytes[i];
        if (byte == '\n') {
            lines.emplace_back();
        } else if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            // The CR of a CR LF pair vanishes; the LF ends the line on the next step.
        } else {
            lines.back() += byte;
        }
    }
    return lines;
}

} // namespace tolvane
