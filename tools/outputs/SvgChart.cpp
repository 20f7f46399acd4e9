#include "SvgChart.h"

#include "GameEvents.h"
#include "HtmlText.h"
#include "TextFormat.h"
#include "Timeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tolvane::simtool {

namespace {

constexpr double width = 1200.0;
constexpr double plotLeft = 70.0;
constexpr double plotRight = 1090.0;
constexpr double speedTop = 110.0;
constexpr double speedBottom = 390.0;
constexpr double bandTop = 402.0;
constexpr double bandBottom = 420.0;
constexpr double gameTop = 428.0;
constexpr double gameBottom = 446.0;
constexpr double headingTop = 470.0;
constexpr double headingBottom = 680.0;
constexpr double height = 740.0;
constexpr double labelRowHeight = 14.0;
// Hint labels stack in at most this many rows above the speed panel, below the legend; a label
// that finds no room is left out, its shading still shows the hint.
constexpr std::size_t labelRows = 3;
// A ramp's upright label is left out when it would stand closer than this to the one before.
constexpr double rampLabelGap = 12.0;
// A line with more points than this is drawn by columns of one unit, each keeping its first,
// lowest, highest and last point: a long run's line keeps its shape at a bounded size. Ten
// minutes of ramp steps every 100 ms make at most 12,000 points, drawn as they are.
constexpr std::size_t mostLinePoints = 16'000;

// A game event's label is left out when it would run into the one before it.
constexpr double gameLabelGap = 4.0;

constexpr const char* speedColour = "#1d3557";
constexpr const char* hintColour = "#f4a261";
constexpr const char* rampColour = "#8ecae6";
constexpr const char* activeColour = "#74c69d";
constexpr const char* inactiveColour = "#d9d9d9";
constexpr const char* headingColour = "#d62828";
constexpr const char* bearingColour = "#222222";

// Maps virtual time and values onto the drawing.
struct Scale {
    Millis end = 1;
    double speedMax = 1.0;
    double headingMin = 0.0;
    double headingMax = 360.0;

    double x(Millis at) const {
        return plotLeft + (plotRight - plotLeft) * static_cast<double>(at) /
                              static_cast<double>(std::max<Millis>(end, 1));
    }
    double speedY(double speed) const {
        return speedBottom - (speedBottom - speedTop) * std::clamp(speed / speedMax, 0.0, 1.05);
    }
    double headingY(double heading) const {
        return headingBottom -
               (headingBottom - headingTop) * (heading - headingMin) / (headingMax - headingMin);
    }
};

std::string number(double value) {
    return text::fixed(value, 1);
}

std::string textElement(double x, double y, const std::string& content,
                        const std::string& extra = "") {
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\"" +
           (extra.empty() ? "" : " " + extra) + ">" + htmlText(content) + "</text>\n";
}

std::string rect(double x, double y, double w, double h, const std::string& style) {
    return "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" +
           number(std::max(w, 0.5)) + "\" height=\"" + number(h) + "\" " + style + "/>\n";
}

std::string line(double x1, double y1, double x2, double y2, const std::string& style) {
    return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
           "\" y2=\"" + number(y2) + "\" " + style + "/>\n";
}

using Points = std::vector<std::array<double, 2>>;

// The points as they are when there are few enough; otherwise, for each column of one unit of
// x, its first, lowest, highest and last point in their order along the line.
Points thinned(const Points& points) {
    if (points.size() <= mostLinePoints) {
        return points;
    }
    Points kept;
    std::size_t first = 0;
    while (first < points.size()) {
        const double column = std::floor(points[first][0]);
        std::size_t end = first;
        std::size_t lowest = first;
        std::size_t highest = first;
        for (; end < points.size() && std::floor(points[end][0]) == column; ++end) {
            lowest = points[end][1] < points[lowest][1] ? end : lowest;
            highest = points[end][1] > points[highest][1] ? end : highest;
        }
        for (const std::size_t index :
             {first, std::min(lowest, highest), std::max(lowest, highest), end - 1}) {
            if (kept.empty() || kept.back() != points[index]) {
                kept.push_back(points[index]);
            }
        }
        first = end;
    }
    return kept;
}

std::string polyline(const Points& line, const std::string& style) {
    if (line.size() < 2) {
        return "";
    }
    std::string svg = "<polyline fill=\"none\" " + style + " points=\"";
    for (const auto& [x, y] : thinned(line)) {
        svg += number(x) + "," + number(y) + " ";
    }
    svg.back() = '"';
    return svg + "/>\n";
}

// A step of the time axis that gives about eight to fifteen ticks.
Millis timeStep(Millis end) {
    constexpr std::array<Millis, 10> steps{1'000,  2'000,  5'000,   10'000,  15'000,
                                           30'000, 60'000, 120'000, 300'000, 600'000};
    for (const Millis step : steps) {
        if (end / step <= 15) {
            return step;
        }
    }
    return 3'600'000;
}

// The step between the speed axis's ticks: 5 up to 50, then the first of 10, 20, 50, 100, 200...
// that gives at most ten ticks, so that no speed a setting can hold makes countless ticks.
double speedStep(double highest) {
    if (highest <= 50.0) {
        return 5.0;
    }
    double step = 10.0;
    for (int digit = 0; highest / step > 10.0; digit = (digit + 1) % 3) {
        step *= digit == 1 ? 2.5 : 2.0; // 10 -> 20 -> 50 -> 100 -> ...
    }
    return step;
}

double speedAxisMax(const PluginActivity& activity, const sim::GameWorld& world,
                    const SettingsInForce& settings) {
    double highest = std::max<double>(
        {world.scenario().windSpeed, settings.hintSpeed, settings.normalSpeed, 1.0});
    for (const ValueChange& change : activity.speeds) {
        highest = std::max<double>(highest, change.value);
    }
    const double step = speedStep(highest * 1.12);
    return std::ceil(highest * 1.12 / step) * step;
}

std::string timeAxis(const Scale& scale, double top, double bottom, bool labels) {
    std::string svg = line(plotLeft, bottom, plotRight, bottom, "stroke=\"#444\"");
    const Millis step = timeStep(scale.end);
    for (Millis at = 0; at <= scale.end; at += step) {
        const double x = scale.x(at);
        svg += line(x, top, x, bottom, "stroke=\"#eee\"");
        svg += line(x, bottom, x, bottom + 5, "stroke=\"#444\"");
        if (labels) {
            svg += textElement(x, bottom + 18, text::seconds(at, 0), "text-anchor=\"middle\"");
        }
    }
    return svg;
}

// A vertical axis from `top` to `bottom`: ticks, labels and grid lines for the values from `low`
// to `high` every `step`, placed by `toY`, and the axis title turned on its side.
template <typename ToY>
std::string verticalAxis(double top, double bottom, double low, double high, double step,
                         const ToY& toY, const std::string& title) {
    std::string svg = line(plotLeft, top, plotLeft, bottom, "stroke=\"#444\"");
    for (double value = low; value <= high + 1e-9; value += step) {
        const double y = toY(value);
        svg += line(plotLeft, y, plotRight, y, "stroke=\"#eee\"");
        svg += line(plotLeft - 5, y, plotLeft, y, "stroke=\"#444\"");
        svg += textElement(plotLeft - 8, y + 4, text::fixed(value, 0), "text-anchor=\"end\"");
    }
    const double middle = (top + bottom) / 2.0;
    svg +=
        textElement(22, middle, title,
                    "text-anchor=\"middle\" transform=\"rotate(-90 22 " + number(middle) + ")\"");
    return svg;
}

std::string speedAxis(const Scale& scale) {
    const double step = speedStep(scale.speedMax);
    return verticalAxis(
        speedTop, speedBottom, 0.0, scale.speedMax, step,
        [&scale](double value) { return scale.speedY(value); }, "wind speed");
}

std::string headingAxis(const Scale& scale) {
    const double range = scale.headingMax - scale.headingMin;
    const double step = range > 240.0 ? 90.0 : range > 90.0 ? 30.0 : 15.0;
    return verticalAxis(
        headingTop, headingBottom, scale.headingMin, scale.headingMax, step,
        [&scale](double value) { return scale.headingY(value); }, "heading (degrees)");
}

std::string hintLabel(const HintSpan& hint) {
    return std::string(causeName(hint.cause, Wording::Brief)) + " hint" +
           (hint.restarts > 0 ? " (+" + std::to_string(hint.restarts) + ")" : "");
}

// Hint spans shaded over the whole panel, their labels above it in the first row where they
// do not run into an earlier one, as far as the rows reach.
std::string hintSpans(const Scale& scale, const PluginActivity& activity) {
    std::string svg;
    std::vector<double> rowEnds;
    for (const HintSpan& hint : activity.hints) {
        const double x = scale.x(hint.when.from);
        const double w = scale.x(hint.when.to) - x;
        svg += rect(x, speedTop, w, speedBottom - speedTop,
                    "fill=\"" + std::string(hintColour) + "\" fill-opacity=\"0.45\"");
        const std::string label = hintLabel(hint);
        const double labelWidth = 6.2 * static_cast<double>(label.size());
        std::size_t row = 0;
        while (row < rowEnds.size() && rowEnds[row] > x) {
            ++row;
        }
        if (row == labelRows) {
            continue;
        }
        if (row == rowEnds.size()) {
            rowEnds.push_back(0.0);
        }
        rowEnds[row] = x + labelWidth + 6.0;
        const double y = speedTop - 6.0 - labelRowHeight * static_cast<double>(row);
        svg += line(x, y + 2, x, speedTop, "stroke=\"#c46a1b\"");
        svg += textElement(x + 2, y, label, "font-size=\"11\" fill=\"#8a4a12\"");
    }
    return svg;
}

std::string rampLabel(const RampSpan& ramp) {
    if (ramp.cutOff) {
        return "ramp cut off at " + text::fixed(ramp.toSpeed, 0);
    }
    return std::string(ramp.goal == RampGoal::StartSpeed ? "ramp back to " : "ramp to ") +
           text::fixed(ramp.toSpeed, 0);
}

// Ramp spans shaded over the hint shading, labelled upright along their left edge where the
// label before leaves room.
std::string rampSpans(const Scale& scale, const PluginActivity& activity) {
    std::string svg;
    std::optional<double> lastLabelX;
    for (const RampSpan& ramp : activity.ramps) {
        const double x = scale.x(ramp.when.from);
        const double w = scale.x(ramp.when.to) - x;
        svg += rect(x, speedTop, w, speedBottom - speedTop, "fill=\"url(#ramp)\"");
        const double labelX = x + std::min(w, 24.0) / 2.0 + 4.0;
        if (lastLabelX && labelX - *lastLabelX < rampLabelGap) {
            continue;
        }
        lastLabelX = labelX;
        const double labelY = speedBottom - 6.0;
        svg += textElement(labelX, labelY, rampLabel(ramp),
                           "font-size=\"10\" fill=\"#1b4965\" stroke=\"white\" stroke-width=\"3\" "
                           "paint-order=\"stroke\" transform=\"rotate(-90 " +
                               number(labelX) + " " + number(labelY) + ")\"");
    }
    return svg;
}

std::string speedLine(const Scale& scale, const PluginActivity& activity,
                      const sim::GameWorld& world) {
    Points points;
    double current = world.scenario().windSpeed;
    points.push_back({scale.x(0), scale.speedY(current)});
    for (const ValueChange& change : activity.speeds) {
        if (change.at > scale.end) {
            break;
        }
        const double x = scale.x(change.at);
        points.push_back({x, scale.speedY(current)});
        current = change.value;
        points.push_back({x, scale.speedY(current)});
    }
    points.push_back({scale.x(scale.end), scale.speedY(current)});
    return polyline(points, "stroke=\"" + std::string(speedColour) +
                                "\" stroke-width=\"2\" stroke-linejoin=\"round\"");
}

// Dashed levels of the settings in force, named at the right of the panel.
std::string speedLevels(const Scale& scale, const PluginActivity& activity,
                        const SettingsInForce& settings) {
    struct Level {
        double value;
        std::string name;
    };
    std::vector<Level> levels{
        {settings.normalSpeed, "normal " + text::fixed(settings.normalSpeed, 0)}};
    if (settings.hintWind) {
        levels.push_back({settings.hintSpeed, "hint " + text::fixed(settings.hintSpeed, 0)});
    }
    if (activity.startSpeed) {
        levels.push_back({*activity.startSpeed, "start " + text::fixed(*activity.startSpeed, 1)});
    }
    std::string svg;
    for (const Level& level : levels) {
        if (level.value < 0.0) {
            continue; // a setting the store does not hold
        }
        const double y = scale.speedY(level.value);
        svg += line(plotLeft, y, plotRight, y,
                    "stroke=\"#888\" stroke-dasharray=\"4 4\" stroke-width=\"1\"");
        svg += textElement(plotRight + 6, y + 4, level.name, "font-size=\"11\" fill=\"#555\"");
    }
    return svg;
}

// The band under the speed panel: green while the plugin was active, grey and named by the
// world's reason while it was not.
std::string activityBand(const Scale& scale, const PluginActivity& activity,
                         const sim::GameWorld& world) {
    std::string svg = rect(plotLeft, bandTop, plotRight - plotLeft, bandBottom - bandTop,
                           "fill=\"" + std::string(inactiveColour) + "\"");
    Millis inactiveFrom = 0;
    const auto nameInactive = [&](Millis from, Millis to) {
        const double x = scale.x(from);
        const double w = scale.x(to) - x;
        const std::string reason = gateReason(world, from + (to - from) / 2, Wording::Brief);
        if (to > from && w > 5.5 * static_cast<double>(reason.size()) + 4.0) {
            svg += textElement(x + w / 2.0, bandBottom - 5, reason,
                               "font-size=\"10\" text-anchor=\"middle\" fill=\"#444\"");
        }
    };
    for (const Period& span : activity.active) {
        nameInactive(inactiveFrom, span.from);
        svg += rect(scale.x(span.from), bandTop, scale.x(span.to) - scale.x(span.from),
                    bandBottom - bandTop, "fill=\"" + std::string(activeColour) + "\"");
        inactiveFrom = span.to;
    }
    nameInactive(inactiveFrom, scale.end);
    svg += textElement(plotRight + 6, bandBottom - 5, "plugin active",
                       "font-size=\"11\" fill=\"#555\"");
    return svg;
}

// A game event's tick label, e.g. "press", "mission begins", "target set", "fault ends".
std::string gameLabel(const GameEvent& event) {
    const std::string_view what = event.what;
    const std::size_t firstSpace = what.find(' ');
    const std::string name = what.starts_with("reveal-HUD ")      ? "press"
                             : what.starts_with("the game sets ") ? "wind"
                             : what.starts_with("game call ")
                                 ? (what.ends_with("again") ? "fault ends" : "fault")
                                 : std::string(what.substr(0, what.find(' ', firstSpace + 1)));
    switch (event.uptake) {
    case Uptake::Late:
        return name + " late";
    case Uptake::Lost:
        return name + " lost";
    default:
        return name;
    }
}

// The strip under the band: a tick at each of the game's own events, red for one the plugin
// lost, orange with a line to when it saw it for one it saw late; labels where they leave room.
std::string gameStrip(const Scale& scale, const std::vector<GameEvent>& events) {
    std::string svg;
    std::optional<double> labelEnd;
    for (const GameEvent& event : events) {
        const double x = scale.x(event.at);
        const char* colour = event.uptake == Uptake::Lost   ? "#c1121f"
                             : event.uptake == Uptake::Late ? "#e76f51"
                                                            : "#555";
        if (event.seenAt) {
            svg += line(x, gameTop + 4, scale.x(*event.seenAt), gameTop + 4,
                        "stroke=\"" + std::string(colour) + "\" stroke-width=\"2\"");
        }
        svg += line(x, gameTop, x, gameBottom,
                    "stroke=\"" + std::string(colour) + "\" stroke-width=\"1.5\"");
        const std::string label = gameLabel(event);
        if (labelEnd && x < *labelEnd + gameLabelGap) {
            continue;
        }
        labelEnd = x + 2 + 5.5 * static_cast<double>(label.size());
        svg += textElement(x + 2, gameBottom - 2, label,
                           "font-size=\"10\" fill=\"" + std::string(colour) + "\"");
    }
    svg +=
        textElement(plotRight + 6, gameBottom - 4, "game events", "font-size=\"11\" fill=\"#555\"");
    return svg;
}

// Breaks a heading line where it wraps around 0/360 or has no value.
std::string headingLines(const Scale& scale, const Points& samples, const std::string& style) {
    std::string svg;
    Points run;
    double previous = -1.0;
    for (const auto& [x, heading] : samples) {
        if (heading < 0.0 || (previous >= 0.0 && std::fabs(heading - previous) > 180.0)) {
            svg += polyline(run, style);
            run.clear();
        }
        if (heading >= 0.0) {
            run.push_back({x, scale.headingY(heading)});
        }
        previous = heading;
    }
    return svg + polyline(run, style);
}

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

// The heading axis closes in on the values in multiples of 30 degrees, unless a line wraps
// around 0/360 or the values spread over more than two thirds of the circle.
std::array<double, 2> headingRange(const Points& heading, const Points& bearing) {
    double lowest = 360.0;
    double highest = 0.0;
    for (const auto* samples : {&heading, &bearing}) {
        double previous = -1.0;
        for (const auto& [at, value] : *samples) {
            if (value < 0.0) {
                previous = -1.0;
                continue;
            }
            if (previous >= 0.0 && std::fabs(value - previous) > 180.0) {
                return {0.0, 360.0};
            }
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
            previous = value;
        }
    }
    const double from = std::max(0.0, std::floor((lowest - 5.0) / 30.0) * 30.0);
    const double to = std::min(360.0, std::ceil((highest + 5.0) / 30.0) * 30.0);
    return to - from > 240.0 || to <= from ? std::array{0.0, 360.0} : std::array{from, to};
}

Points placed(const Scale& scale, Points samples) {
    for (auto& sample : samples) {
        sample[0] = scale.x(static_cast<Millis>(sample[0]));
    }
    return samples;
}

std::string headingPanel(const Scale& scale, const Points& heading, const Points& bearing) {
    return headingLines(scale, placed(scale, heading),
                        "stroke=\"" + std::string(headingColour) + "\" stroke-width=\"2\"") +
           headingLines(scale, placed(scale, bearing),
                        "stroke=\"" + std::string(bearingColour) +
                            "\" stroke-width=\"1.2\" stroke-dasharray=\"5 3\"");
}

// Diagonal hatching for ramps, so a ramp inside a hint shows both.
std::string rampPattern() {
    return "<defs><pattern id=\"ramp\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
           "patternTransform=\"rotate(45)\"><rect width=\"6\" height=\"6\" fill=\"" +
           std::string(rampColour) +
           "\" fill-opacity=\"0.25\"/><line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" "
           "stroke=\"" +
           std::string(rampColour) + "\" stroke-width=\"3\"/></pattern></defs>\n";
}

std::string legend() {
    std::string svg;
    double x = plotLeft;
    const double y = 52.0;
    const auto swatch = [&](const std::string& shape, const std::string& label) {
        svg += shape;
        svg += textElement(x + 26, y + 4, label);
        x += 36.0 + 7.0 * static_cast<double>(label.size());
    };
    swatch(line(x, y, x + 20, y, "stroke=\"" + std::string(speedColour) + "\" stroke-width=\"2\""),
           "wind speed");
    swatch(rect(x, y - 6, 20, 12, "fill=\"" + std::string(hintColour) + "\" fill-opacity=\"0.5\""),
           "hint running");
    swatch(rect(x, y - 6, 20, 12, "fill=\"url(#ramp)\" stroke=\"#7fb8d4\""), "speed ramp");
    swatch(rect(x, y - 6, 20, 12, "fill=\"" + std::string(activeColour) + "\""), "plugin active");
    swatch(
        line(x, y, x + 20, y, "stroke=\"" + std::string(headingColour) + "\" stroke-width=\"2\""),
        "wind heading set");
    swatch(line(x, y, x + 20, y,
                "stroke=\"" + std::string(bearingColour) + "\" stroke-dasharray=\"5 3\""),
           "true bearing (target to player)");
    return svg;
}

} // namespace

std::string windChart(const PluginActivity& activity, const sim::GameWorld& world,
                      const SettingsInForce& settings, Millis end) {
    const Millis shownEnd = std::max<Millis>(end, 1);
    const auto heading = headingSteps(activity, world, shownEnd);
    const auto bearing = bearingSamples(world, shownEnd);
    const auto [headingMin, headingMax] = headingRange(heading, bearing);
    const Scale scale{shownEnd, speedAxisMax(activity, world, settings), headingMin, headingMax};
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      number(width) + "\" height=\"" + number(height) + "\" viewBox=\"0 0 " +
                      number(width) + " " + number(height) +
                      "\" font-family=\"Helvetica, Arial, sans-serif\" font-size=\"12\">\n";
    svg += rampPattern();
    svg += rect(0, 0, width, height, "fill=\"white\"");
    svg += textElement(plotLeft, 26, "Tolvane in the simulated game: wind speed, hints and heading",
                       "font-size=\"16\" font-weight=\"bold\"");
    svg += legend();
    svg += hintSpans(scale, activity);
    svg += rampSpans(scale, activity);
    svg += timeAxis(scale, speedTop, speedBottom, false);
    svg += speedAxis(scale);
    svg += speedLevels(scale, activity, settings);
    svg += speedLine(scale, activity, world);
    svg += activityBand(scale, activity, world);
    svg += gameStrip(scale, gameEvents(world, activity, end));
    svg += timeAxis(scale, headingTop, headingBottom, true);
    svg += headingAxis(scale);
    svg += headingPanel(scale, heading, bearing);
    svg += textElement((plotLeft + plotRight) / 2.0, headingBottom + 38, "virtual time (s)",
                       "text-anchor=\"middle\"");
    return svg + "</svg>\n";
}

} // namespace tolvane::simtool
