#pragma once
// The wind chart's upper panel: the wind speed as a step line, hint and ramp spans shaded and
// labelled where their labels find room, and the levels of the settings in force.

#include "ChartDrawing.h"
#include "ChartLayout.h"
#include "GameWorld.h"
#include "SimRun.h"

#include <string>

namespace tolvane::outputs::chart {

// The corners of the wind speed's step line on the drawing.
Points speedPoints(const Scale& scale, const PluginActivity& activity, const sim::GameWorld& world);
std::string speedLine(const Points& points);

// Hint spans shaded over the panel, labelled above it; `labels` counts them.
std::string hintSpans(const Scale& scale, const PluginActivity& activity, LabelCount& labels);
// Ramp spans shaded over the hints, labelled upright clear of the speed line `speed`.
std::string rampSpans(const Scale& scale, const PluginActivity& activity, const Points& speed,
                      LabelCount& labels);
// Dashed levels of the settings in force, named at the right of the panel.
std::string speedLevels(const Scale& scale, const PluginActivity& activity,
                        const run::ChartSettings& settings);

} // namespace tolvane::outputs::chart
