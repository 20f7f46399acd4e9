#include "TextLines.h"

#include <algorithm>

namespace tolvane {

namespace {

constexpr char endOfText = '\x1A'; // Ctrl-Z

} // namespace

std::vector<std::string> splitTextLines(std::string_view bytes) {
    if (const auto stop = bytes.find(endOfText); stop != std::string_view::npos) {
        bytes = bytes.substr(0, stop);
    }
    // Each line is copied in one piece from the run of bytes before its LF.
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    for (;;) {
        const std::size_t lineFeed = bytes.find('\n');
        if (lineFeed == std::string_view::npos) {
            lines.emplace_back(bytes); // a CR at the very end has no LF after it and stays
            return lines;
        }
        std::string_view line = bytes.substr(0, lineFeed);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1); // the CR of a CR LF pair vanishes
        }
        lines.emplace_back(line);
        bytes.remove_prefix(lineFeed + 1);
    }
}

} // namespace tolvane
