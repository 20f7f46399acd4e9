#pragma once
// The wind chart's axes: time along the bottom of a panel, the wind speed from 0 to above the
// highest speed, and the heading fitted to the headings the plugin set and the true bearing.

#include "ChartDrawing.h"
#include "GameWind.h"
#include "SimRun.h"

#include <string>
#include <vector>

namespace tolvane::outputs::chart {

// The top of the speed axis: a round value above every speed the chart shows, the game's wind
// `speeds` and the levels of the settings.
double speedAxisMax(const std::vector<WindStep>& speeds, const run::ChartSettings& settings);

struct HeadingAxis {
    double low = 0.0;
    double high = 360.0;
    double step = 90.0;
};

// The heading axis over the shortest arc of the circle that holds every value (degrees), with a
// margin and at least a least span; the whole circle when the values spread over more than two
// thirds of it. `low` is from 0 up; `high` runs past 360 when the arc crosses north.
HeadingAxis fittedHeadingAxis(const std::vector<double>& headings);

// The heading in [0, 360).
double onCircle(double heading);

// Where a heading stands on the scale's heading axis: turned by whole circles into its range,
// or at the nearer end of the axis when it lies outside it.
double onHeadingAxis(const Scale& scale, double heading);

std::string timeAxis(const Scale& scale, double top, double bottom, bool labels);
std::string speedAxis(const Scale& scale);
std::string headingAxis(const Scale& scale);

} // namespace tolvane::outputs::chart
