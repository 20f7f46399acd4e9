#pragma once
// The preview of a report: what the plugin would do to the wind with a player's settings on
// the simulator's default walk, drawn as tolvane-sim draws a run.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::check {

struct WindPreview {
    std::string walk;               // what happens on the walk, in a sentence
    std::string svg;                // the chart as an <svg> element, ready to place in a page
    std::vector<std::string> facts; // what the run showed, a sentence each
};

// Runs the real plugin in the simulated game on the default walk with these bytes as its
// Tolvane.ini (none: no settings file), in a private directory. Throws std::runtime_error or
// a filesystem error when the run cannot be made.
WindPreview previewWind(const std::optional<std::string_view>& settingsFile);

} // namespace tolvane::check
