#include "ChartHeadingPanel.h"

#include <cmath>
#include <vector>

namespace tolvane::simtool::chart {

namespace {

// Samples (time, degrees) of the true bearing every half second; -1 without a target.
Points bearingSamples(const sim::GameWorld& world, Millis end) {
    Points bearing;
    for (Millis at = 0; at <= end; at += 500) {
        bearing.push_back({static_cast<double>(at), world.trueHeading(at).value_or(-1.0)});
    }
    return bearing;
}

// Corners (time, degrees) of the step line of the wind heading.
Points headingSteps(const PluginActivity& activity, const sim::GameWorld& world, Millis end) {
    Points heading;
    double current = world.scenario().windDirection;
    heading.push_back({0.0, current});
    for (const ValueChange& change : activity.headings) {
        if (change.at > end) {
            break;
        }
        heading.push_back({static_cast<double>(change.at), current});
        current = change.value;
        heading.push_back({static_cast<double>(change.at), current});
    }
    heading.push_back({static_cast<double>(end), current});
    return heading;
}

// Draws samples (time, degrees) on the scale, broken where a line wraps around the axis or has
// no value.
std::string drawn(const Scale& scale, const Points& samples, const std::string& style) {
    std::string svg;
    Points run;
    double previous = -1.0;
    for (const auto& [at, heading] : samples) {
        const double along = heading < 0.0 ? -1.0 : onHeadingAxis(scale, heading);
        if (along < 0.0 || (previous >= 0.0 && std::fabs(along - previous) > 180.0)) {
            svg += polyline(run, style);
            run.clear();
        }
        if (along >= 0.0) {
            run.push_back({scale.x(static_cast<Millis>(at)), scale.headingY(along)});
        }
        previous = along;
    }
    return svg + polyline(run, style);
}

} // namespace

HeadingLines headingLines(const PluginActivity& activity, const sim::GameWorld& world, Millis end) {
    return {headingSteps(activity, world, end), bearingSamples(world, end)};
}

HeadingAxis headingAxisFor(const PluginActivity& activity, const HeadingLines& lines) {
    std::vector<double> compared;
    const double end = lines.heading.back()[0];
    for (const ValueChange& change : activity.headings) {
        if (static_cast<double>(change.at) <= end) {
            compared.push_back(change.value);
        }
    }
    for (const auto& [at, bearing] : lines.bearing) {
        if (bearing >= 0.0) {
            compared.push_back(bearing);
        }
    }
    if (compared.empty()) {
        for (const auto& [at, heading] : lines.heading) {
            compared.push_back(heading);
        }
    }
    return fittedHeadingAxis(compared);
}

std::string headingPanel(const Scale& scale, const HeadingLines& lines) {
    return drawn(scale, lines.heading,
                 "stroke=\"" + std::string(headingColour) + "\" stroke-width=\"2\"") +
           drawn(scale, lines.bearing,
                 "stroke=\"" + std::string(bearingColour) +
                     "\" stroke-width=\"1.2\" stroke-dasharray=\"5 3\"");
}

} // namespace tolvane::simtool::chart
