#pragma once
// The wind chart's lower panel: the wind heading the plugin set, as a step line, against the
// true bearing from the target to the player, on an axis fitted to the two.

#include "ChartAxes.h"
#include "ChartDrawing.h"
#include "ChartLayout.h"
#include "GameWorld.h"

#include <string>

namespace tolvane::outputs::chart {

// The lines of the panel in virtual time (x in milliseconds, y in degrees; -1 where the bearing
// has no value), read once and drawn once.
struct HeadingLines {
    Points heading; // corners of the step line of the wind heading
    Points bearing; // the true bearing every half second
};

HeadingLines headingLines(const PluginActivity& activity, const sim::GameWorld& world, Millis end);

// The axis fitted to the headings the plugin set and the bearing: what the panel compares. The
// game's own heading before the plugin sets one may lie off it, drawn at the nearer edge.
HeadingAxis headingAxisFor(const PluginActivity& activity, const HeadingLines& lines);

// The two lines, and the heading of each stretch drawn at an edge because it lies off the axis,
// named where it finds room; `labels` counts those names.
std::string headingPanel(const Scale& scale, const HeadingLines& lines, LabelCount& labels);

} // namespace tolvane::outputs::chart
