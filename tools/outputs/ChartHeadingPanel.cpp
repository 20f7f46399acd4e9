#include "ChartHeadingPanel.h"

#include "ChartLayout.h"
#include "TextFormat.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace tolvane::outputs::chart {

namespace {

constexpr double offAxisFontSize = 10.0;

// Samples (time, degrees) of the true bearing every half second; -1 without a target.
Points bearingSamples(const sim::GameWorld& world, Millis end) {
    Points bearing;
    for (Millis at = 0; at <= end; at += 500) {
        bearing.push_back({static_cast<double>(at), world.trueBearing(at).value_or(-1.0)});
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

// The samples on the drawing, gaps and wraps joined: what a label in the panel keeps clear of.
Points onDrawing(const Scale& scale, const Points& samples) {
    Points points;
    for (const auto& [at, heading] : samples) {
        if (heading >= 0.0) {
            points.push_back(
                {scale.x(static_cast<Millis>(at)), scale.headingY(onHeadingAxis(scale, heading))});
        }
    }
    return points;
}

// A stretch of the heading line drawn at an edge of the panel because its value lies off the
// axis (the game's own heading before the plugin sets one, far from the bearing).
struct OffAxis {
    double from; // x on the drawing
    double to;
    double heading;
    bool atTop;
};

std::vector<OffAxis> offAxisStretches(const Scale& scale, const Points& heading) {
    std::vector<OffAxis> stretches;
    for (std::size_t index = 0; index + 1 < heading.size(); ++index) {
        const auto& [at, value] = heading[index];
        const double along = scale.headingMin + onCircle(value - scale.headingMin);
        const double next = heading[index + 1][0];
        if (along <= scale.headingMax || next <= at) {
            continue;
        }
        const double x = scale.x(static_cast<Millis>(at));
        const double to = scale.x(static_cast<Millis>(next));
        if (!stretches.empty() && stretches.back().to == x && stretches.back().heading == value) {
            stretches.back().to = to;
            continue;
        }
        stretches.push_back({x, to, value, onHeadingAxis(scale, value) == scale.headingMax});
    }
    return stretches;
}

// Each off-axis stretch named by its heading beside the edge it runs along, right of where it
// ends or else left of where it begins, clear of both lines.
std::string offAxisLabels(const Scale& scale, const HeadingLines& lines, LabelCount& labels) {
    const Points heading = onDrawing(scale, lines.heading);
    const Points bearing = onDrawing(scale, lines.bearing);
    const Box panel{plotLeft, headingTop, plotRight, headingBottom};
    LabelRoom room;
    std::string svg;
    for (const OffAxis& stretch : offAxisStretches(scale, lines.heading)) {
        const std::string label = text::fixed(stretch.heading, 0) + ", off the axis";
        const double y = stretch.atTop ? headingTop + 12.0 : headingBottom - 4.0;
        const auto fits = [&](double x, Anchor anchor) {
            const Box box = textBox(x, y, label, offAxisFontSize, anchor);
            return inside(box, panel) && room.isFree(box) && !crosses(heading, box) &&
                   !crosses(bearing, box);
        };
        const bool right = fits(stretch.to + 3.0, Anchor::Start);
        if (!right && !fits(stretch.from - 3.0, Anchor::End)) {
            ++labels.leftOut;
            continue;
        }
        ++labels.shown;
        const double x = right ? stretch.to + 3.0 : stretch.from - 3.0;
        const Anchor anchor = right ? Anchor::Start : Anchor::End;
        room.take(textBox(x, y, label, offAxisFontSize, anchor));
        svg += textElement(x, y, label,
                           std::string(right ? "" : "text-anchor=\"end\" ") +
                               "font-size=\"10\" fill=\"" + headingColour + "\"");
    }
    return svg;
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

std::string headingPanel(const Scale& scale, const HeadingLines& lines, LabelCount& labels) {
    return drawn(scale, lines.heading,
                 "stroke=\"" + std::string(headingColour) + "\" stroke-width=\"2\"") +
           drawn(scale, lines.bearing,
                 "stroke=\"" + std::string(bearingColour) +
                     "\" stroke-width=\"1.2\" stroke-dasharray=\"5 3\"") +
           offAxisLabels(scale, lines, labels);
}

} // namespace tolvane::outputs::chart
