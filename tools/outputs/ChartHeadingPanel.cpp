#include "ChartHeadingPanel.h"

#include "ChartLayout.h"
#include "TextFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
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
Points headingSteps(const std::vector<WindStep>& headings, Millis end) {
    Points heading;
    double current = headings.front().value;
    heading.push_back({0.0, current});
    for (const WindStep& step : headings) {
        if (step.at > end) {
            break;
        }
        heading.push_back({static_cast<double>(step.at), current});
        current = step.value;
        heading.push_back({static_cast<double>(step.at), current});
    }
    heading.push_back({static_cast<double>(end), current});
    return heading;
}

bool setByThePlugin(const std::vector<WindStep>& headings, Millis end) {
    return std::any_of(headings.begin(), headings.end(), [end](const WindStep& step) {
        return step.by == WindSource::Plugin && step.at <= end;
    });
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

// A heading as the chart's labels write it: its degrees to three decimals, without trailing
// zeros, so that the game's own 90.5 is not shown as 90.
std::string headingFigure(double heading) {
    return text::trimmed(heading, 3);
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
        const std::string label = "heading " + headingFigure(stretch.heading) + ", off the axis";
        const double y = stretch.atTop ? headingTop + 12.0 : headingBottom - 4.0;
        const auto fits = [&](double x, Anchor anchor) {
            const Box box = textBox(x, y, label, offAxisFontSize, anchor);
            return inside(box, panel) && room.isFree(box) && !crosses(heading, box) &&
                   !crosses(bearing, box);
        };
        // Beside the stretch, or else under (or over) it, from its start.
        const std::array<std::pair<double, Anchor>, 3> places{
            std::pair{stretch.to + 3.0, Anchor::Start}, std::pair{stretch.from - 3.0, Anchor::End},
            std::pair{stretch.from + 3.0, Anchor::Start}};
        const auto place = std::find_if(places.begin(), places.end(), [&](const auto& candidate) {
            return fits(candidate.first, candidate.second);
        });
        if (place == places.end()) {
            ++labels.leftOut;
            continue;
        }
        ++labels.shown;
        const auto [x, anchor] = *place;
        room.take(textBox(x, y, label, offAxisFontSize, anchor));
        svg += textElement(x, y, label,
                           std::string(anchor == Anchor::End ? "text-anchor=\"end\" " : "") +
                               "font-size=\"10\" fill=\"" + headingColour + "\"");
    }
    return svg;
}

// The note on a heading the plugin never set, in a corner of the panel clear of the bearing.
std::string unsetNote(const HeadingLines& lines, const Scale& scale, LabelCount& notes) {
    const std::string note = "no heading set: the game's stays at " + headingFigure(*lines.unset);
    const Points bearing = onDrawing(scale, lines.bearing);
    const Box panel{plotLeft, headingTop, plotRight, headingBottom};
    for (const double y : {headingTop + 14.0, headingBottom - 6.0}) {
        for (const auto& [x, anchor] :
             {std::pair{plotLeft + 6.0, Anchor::Start}, std::pair{plotRight - 6.0, Anchor::End}}) {
            const Box box = textBox(x, y, note, offAxisFontSize, anchor);
            if (inside(box, panel) && !crosses(bearing, box)) {
                ++notes.shown;
                return textElement(
                    x, y, note,
                    std::string(anchor == Anchor::End ? "text-anchor=\"end\" " : "") +
                        "font-size=\"10\" fill=\"" + headingColour + "\"");
            }
        }
    }
    ++notes.leftOut;
    return "";
}

} // namespace

HeadingLines headingLines(const std::vector<WindStep>& headings, const sim::GameWorld& world,
                          Millis end) {
    if (!setByThePlugin(headings, end)) {
        return {{}, bearingSamples(world, end), headings.front().value, end};
    }
    return {headingSteps(headings, end), bearingSamples(world, end), std::nullopt, end};
}

HeadingAxis headingAxisFor(const PluginActivity& activity, const HeadingLines& lines) {
    std::vector<double> compared;
    for (const ValueChange& change : activity.headings) {
        if (change.at <= lines.end) {
            compared.push_back(change.value);
        }
    }
    for (const auto& [at, bearing] : lines.bearing) {
        if (bearing >= 0.0) {
            compared.push_back(bearing);
        }
    }
    return fittedHeadingAxis(compared);
}

std::string headingPanel(const Scale& scale, const HeadingLines& lines, LabelCount& labels,
                         LabelCount& notes) {
    return (lines.unset ? unsetNote(lines, scale, notes) : "") +
           drawn(scale, lines.heading,
                 "stroke=\"" + std::string(headingColour) + "\" stroke-width=\"2\"") +
           drawn(scale, lines.bearing,
                 "stroke=\"" + std::string(bearingColour) +
                     "\" stroke-width=\"1.2\" stroke-dasharray=\"5 3\"") +
           offAxisLabels(scale, lines, labels);
}

} // namespace tolvane::outputs::chart
