#pragma once
// The wind chart's lower panel: the game's wind heading, as the plugin set it, as a step line,
// against the true bearing from the target to the player, on an axis fitted to the two.

#include "ChartAxes.h"
#include "ChartDrawing.h"
#include "ChartLayout.h"
#include "GameWind.h"
#include "GameWorld.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvane::outputs::chart {

// The lines of the panel in virtual time (x in milliseconds, y in degrees; -1 where the bearing
// has no value), read once and drawn once.
struct HeadingLines {
    Points heading; // corners of the step line of the wind heading; none if the plugin set none
    Points bearing; // the true bearing every half second
    std::optional<double> unset; // the game's own heading, when the plugin set none
    Millis end = 0;
};

// The lines of the game's wind `headings` and of the world's bearing.
HeadingLines headingLines(const std::vector<WindStep>& headings, const sim::GameWorld& world,
                          Millis end);

// The axis fitted to the headings the plugin set and the bearing: what the panel compares. The
// game's own heading before the plugin sets one may lie off it, drawn at the nearer edge.
HeadingAxis headingAxisFor(const PluginActivity& activity, const HeadingLines& lines);

// The two lines, and the heading of each stretch drawn at an edge because it lies off the axis,
// named where it finds room (`labels` counts those names); a heading the plugin never set is
// not drawn, but named in a note where it finds room (`notes` counts it).
std::string headingPanel(const Scale& scale, const HeadingLines& lines, LabelCount& labels,
                         LabelCount& notes);

} // namespace tolvane::outputs::chart
