#pragma once
// The plugin's reading of a settings file a line at a time, for a walk over a large file that
// keeps nothing of each line: the same lines as readSettingsFile (SettingsFileReading.h) gives,
// each read by the plugin's own readSettingsLine.

#include "LineSpans.h"
#include "SettingsLine.h"

#include <string_view>

namespace tolvane::check {

// Calls visit(span, line, reading) for each line of the text, in order: where it lies, its
// bytes without its line end, and what the plugin makes of it.
template <typename Visit>
void forEachLineReading(std::string_view text, Visit&& visit) {
    forEachLineSpan(text, [&](const LineSpan& span) {
        const std::string_view line = lineOf(text, span);
        visit(span, line, readSettingsLine(line));
    });
}

} // namespace tolvane::check
