#include "ChartSpeedPanel.h"

#include "Timeline.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace tolvane::outputs::chart {

namespace {

constexpr double labelRowHeight = 14.0;
// Hint labels stack in at most this many rows above the speed panel, below the legend; a label
// that finds no room is left out and counted, its shading still shows the hint.
constexpr std::size_t labelRows = 3;
constexpr double hintFontSize = 11.0;
constexpr double hintLabelGap = 2.0;
// Hint ticks keep this far apart, so that close hints do not make a comb of equal labels.
constexpr double hintTickGap = 16.0;
// Upright ramp labels stand at least this far apart, anchor to anchor.
constexpr double rampLabelGap = 12.0;
constexpr double rampFontSize = 10.0;
constexpr double levelFontSize = 11.0;

const Box speedPanel{plotLeft, speedTop, plotRight, speedBottom};

std::string hintLabel(const HintSpan& hint) {
    return std::string(causeName(hint.cause, Wording::Brief)) + " hint" +
           (hint.restarts > 0 ? " (+" + std::to_string(hint.restarts) + ")" : "");
}

double hintRowY(std::size_t row) {
    return speedTop - 6.0 - labelRowHeight * static_cast<double>(row);
}

// The row of each hint's label, or none. Placed from the last hint back, each in the lowest row
// where neither its text nor its tick down to the panel runs into a label placed before: the
// earlier of two close hints climbs above the later one, so no tick crosses a label.
std::vector<std::optional<std::size_t>> hintRows(const Scale& scale,
                                                 const PluginActivity& activity) {
    std::vector<std::optional<std::size_t>> rows(activity.hints.size());
    LabelRoom room;
    for (std::size_t index = activity.hints.size(); index-- > 0;) {
        const double x = scale.x(activity.hints[index].when.from);
        const std::string label = hintLabel(activity.hints[index]);
        for (std::size_t row = 0; row < labelRows; ++row) {
            const double y = hintRowY(row);
            const Box text = textBox(x + 2, y, label, hintFontSize, Anchor::Start);
            const Box tick{x, y + 2, x, speedTop};
            if (text.right <= width && room.isFree(widened(text, hintLabelGap)) &&
                room.isFree(widened(tick, hintTickGap))) {
                room.take(text);
                room.take(tick);
                rows[index] = row;
                break;
            }
        }
    }
    return rows;
}

// Within the ramp's shading: "to speed 70", "back to speed 2", "cut off at speed 64.5".
std::string rampLabel(const RampSpan& ramp) {
    const std::string speed = "speed " + speedFigure(ramp.toSpeed);
    if (ramp.cutOff) {
        return "cut off at " + speed;
    }
    return (ramp.goal == RampGoal::StartSpeed ? "back to " : "to ") + speed;
}

// An upright ramp label reads upwards: from just over the panel's foot, or else ending just
// under its top.
struct RampLabelPlace {
    double y;
    Anchor anchor;
};

constexpr std::array<RampLabelPlace, 2> rampLabelPlaces{
    RampLabelPlace{speedBottom - 6.0, Anchor::Start}, RampLabelPlace{speedTop + 6.0, Anchor::End}};

std::string rampLabelElement(double x, const RampLabelPlace& place, const std::string& label) {
    return textElement(x, place.y, label,
                       std::string(place.anchor == Anchor::End ? "text-anchor=\"end\" " : "") +
                           "font-size=\"10\" fill=\"#1b4965\" stroke=\"white\" stroke-width=\"3\" "
                           "paint-order=\"stroke\" transform=\"rotate(-90 " +
                           number(x) + " " + number(place.y) + ")\"");
}

} // namespace

Points speedPoints(const Scale& scale, const std::vector<WindStep>& speeds) {
    Points points;
    double current = speeds.front().value;
    points.push_back({scale.x(0), scale.speedY(current)});
    for (const WindStep& step : speeds) {
        if (step.at > scale.end) {
            break;
        }
        const double x = scale.x(step.at);
        points.push_back({x, scale.speedY(current)});
        current = step.value;
        points.push_back({x, scale.speedY(current)});
    }
    points.push_back({scale.x(scale.end), scale.speedY(current)});
    return points;
}

std::string speedLine(const Points& points) {
    return polyline(points, "stroke=\"" + std::string(speedColour) +
                                "\" stroke-width=\"2\" stroke-linejoin=\"round\"");
}

std::string gameSpeedChanges(const Scale& scale, const std::vector<WindStep>& speeds) {
    std::string svg;
    for (std::size_t index = 1; index < speeds.size() && speeds[index].at <= scale.end; ++index) {
        if (speeds[index].by != WindSource::Game) {
            continue;
        }
        const double x = scale.x(speeds[index].at);
        svg += line(x, scale.speedY(speeds[index - 1].value), x, scale.speedY(speeds[index].value),
                    gameChangeStyle);
    }
    return svg;
}

std::string hintSpans(const Scale& scale, const PluginActivity& activity, LabelCount& labels) {
    const std::vector<std::optional<std::size_t>> rows = hintRows(scale, activity);
    std::string svg;
    for (std::size_t index = 0; index < activity.hints.size(); ++index) {
        const HintSpan& hint = activity.hints[index];
        const double x = scale.x(hint.when.from);
        const double w = scale.x(hint.when.to) - x;
        svg += rect(x, speedTop, w, speedBottom - speedTop,
                    "fill=\"" + std::string(hintColour) + "\" fill-opacity=\"0.45\"");
        if (!rows[index]) {
            ++labels.leftOut;
            continue;
        }
        ++labels.shown;
        const double y = hintRowY(*rows[index]);
        svg += line(x, y + 2, x, speedTop, "stroke=\"#c46a1b\"");
        svg += textElement(x + 2, y, hintLabel(hint), "font-size=\"11\" fill=\"#8a4a12\"");
    }
    return svg;
}

std::string rampSpans(const Scale& scale, const PluginActivity& activity, const Points& speed,
                      LabelCount& labels) {
    std::string svg;
    LabelRoom room;
    if (activity.scriptEnd) {
        room.take(scriptEndMark(scale, activity.scriptEnd->at));
    }
    for (const RampSpan& ramp : activity.ramps) {
        const double x = scale.x(ramp.when.from);
        const double w = scale.x(ramp.when.to) - x;
        svg += rect(x, speedTop, w, speedBottom - speedTop, "fill=\"url(#ramp)\"");
        const double labelX = x + std::min(w, 24.0) / 2.0 + 4.0;
        const std::string label = rampLabel(ramp);
        const auto fits = [&](const RampLabelPlace& place) {
            const Box box = turnedTextBox(labelX, place.y, label, rampFontSize, place.anchor);
            const Box spaced =
                widened(box, std::max(0.0, (rampLabelGap - box.right + box.left) / 2));
            return inside(box, speedPanel) && room.isFree(spaced) && !crosses(speed, box);
        };
        const auto place = std::find_if(rampLabelPlaces.begin(), rampLabelPlaces.end(), fits);
        if (place == rampLabelPlaces.end()) {
            ++labels.leftOut;
            continue;
        }
        ++labels.shown;
        room.take(turnedTextBox(labelX, place->y, label, rampFontSize, place->anchor));
        svg += rampLabelElement(labelX, *place, label);
    }
    return svg;
}

std::string speedLevels(const Scale& scale, const PluginActivity& activity,
                        const run::ChartSettings& settings) {
    struct Level {
        double value;
        std::string name;
    };
    std::vector<Level> levels{
        {settings.normalSpeed, "normal " + speedFigure(settings.normalSpeed)}};
    if (settings.hintWind) {
        levels.push_back({settings.hintSpeed, "hint " + speedFigure(settings.hintSpeed)});
    }
    if (activity.startSpeed) {
        levels.push_back({*activity.startSpeed, "start " + speedFigure(*activity.startSpeed)});
    }
    std::string svg;
    LabelRoom names;
    for (const Level& level : levels) {
        if (level.value < 0.0) {
            continue; // a setting the store does not hold
        }
        const double y = scale.speedY(level.value);
        svg += line(plotLeft, y, plotRight, y,
                    "stroke=\"#888\" stroke-dasharray=\"4 4\" stroke-width=\"1\"");
        // A name that would run into another's steps below it, then above it.
        for (const double nameY : {y + 4, y + 4 + labelRowHeight, y + 4 - labelRowHeight}) {
            const Box box = textBox(plotRight + 6, nameY, level.name, levelFontSize, Anchor::Start);
            if (names.isFree(box)) {
                names.take(box);
                svg +=
                    textElement(plotRight + 6, nameY, level.name, "font-size=\"11\" fill=\"#555\"");
                break;
            }
        }
    }
    return svg;
}

} // namespace tolvane::outputs::chart
