#pragma once
// The wind chart's upper panel: the game's wind speed as a step line, its own changes marked,
// hint and ramp spans shaded and labelled where their labels find room, and the levels of the
// settings in force.

#include "ChartDrawing.h"
#include "ChartLayout.h"
#include "GameWind.h"
#include "SimRun.h"

#include <string>
#include <vector>

namespace tolvane::outputs::chart {

// The corners of the step line of the game's wind `speeds` on the drawing.
Points speedPoints(const Scale& scale, const std::vector<WindStep>& speeds);
std::string speedLine(const Points& points);
// Each jump of the line that the game made itself, dashed over the line.
std::string gameSpeedChanges(const Scale& scale, const std::vector<WindStep>& speeds);

// Hint spans shaded over the panel, labelled above it; `labels` counts them.
std::string hintSpans(const Scale& scale, const PluginActivity& activity, LabelCount& labels);
// Ramp spans shaded over the hints, labelled upright clear of the speed line `speed` and of the
// mark of the script's end.
std::string rampSpans(const Scale& scale, const PluginActivity& activity, const Points& speed,
                      LabelCount& labels);
// Dashed levels of the settings in force, named at the right of the panel.
std::string speedLevels(const Scale& scale, const PluginActivity& activity,
                        const run::ChartSettings& settings);

} // namespace tolvane::outputs::chart
