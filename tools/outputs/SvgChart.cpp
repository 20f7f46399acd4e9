/*
 * Builds the chart as one SVG string by appending fragments in the order they are painted, later
 * ones over earlier ones. windChart first works out the wind steps and heading lines, then makes
 * one Scale from them for the panels to share. The label counters are handed to the functions that
 * place labels and summed up by the note at the foot, so that note has to come last.
 */
#include "SvgChart.h"

#include "ChartAxes.h"
#include "ChartDrawing.h"
#include "ChartEventStrip.h"
#include "ChartHeadingPanel.h"
#include "ChartLayout.h"
#include "ChartSpeedPanel.h"
#include "GameEvents.h"
#include "GameWind.h"
#include "TextFormat.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace tolvane::outputs {

namespace {

using namespace chart;

// A game event's tick label, e.g. "press", "mission begins", "target set late", "press lost",
// "wind speed 40".
std::string gameLabel(const GameEvent& event) {
    const std::string name = std::string(briefName(event.kind)) +
                             (event.speed ? " speed " + speedFigure(*event.speed) : "");
    switch (event.uptake) {
    case Uptake::Late:
        return name + " late";
    case Uptake::Lost:
        return name + " lost";
    case Uptake::Merged:
        return name + " merged";
    // Seen and Unseen events both get the bare name, so the label alone does not tell them apart.
    default:
        return name;
    }
}

// Diagonal hatching for ramps, so a ramp inside a hint shows both.
std::string rampPattern() {
    // The id must stay the one that url(#ramp) refers to. The stripe lies on the tile's left edge,
    // which clips half its width of 3, so 1.5 of every 6 units are solid, and the pale fill lets
    // what is beneath show through.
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
    // Draws a shape and its label, then moves x past the label's measured right edge. The shape is
    // built from x before the call moves it, so an entry starts where the last one left off: a
    // label ending at 150 puts the next shape at 160.
    const auto swatch = [&](const std::string& shape, const std::string& label) {
        svg += shape;
        svg += textElement(x + 26, y + 4, label);
        x = textBox(x + 26, y + 4, label, 12.0, Anchor::Start).right + 10.0;
    };
    swatch(line(x, y, x + 20, y, "stroke=\"" + std::string(speedColour) + "\" stroke-width=\"2\""),
           "wind speed");
    swatch(line(x + 10, y - 7, x + 10, y + 7, gameChangeStyle), "the game's own change");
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

// How many labels of each kind found no room: "Not labelled for lack of room: 3 of 13 hints,
// 20 of 34 ramps"; empty when every label was drawn.
std::string leftOutNote(const LabelCount& hints, const LabelCount& ramps, const LabelCount& events,
                        const LabelCount& offAxis, const LabelCount& scriptEnds,
                        const LabelCount& headingNotes) {
    std::vector<std::string> parts;
    const auto add = [&parts](const LabelCount& count, std::string_view noun) {
        // The total is the sum of both counts: 3 left out and 10 shown give 3 of 13. A kind with
        // none left out is not named.
        if (count.leftOut > 0) {
            parts.push_back(std::to_string(count.leftOut) + " of " +
                            text::counted(count.shown + count.leftOut, noun));
        }
    };
    add(hints, "hint");
    add(ramps, "ramp");
    add(events, "game event");
    add(offAxis, "off-axis heading");
    add(scriptEnds, "script end");
    add(headingNotes, "heading note");
    if (parts.empty()) {
        return "";
    }
    return textElement(plotLeft, height - 6,
                       "Not labelled for lack of room: " + text::listed(parts),
                       "font-size=\"11\" fill=\"#555\"");
}

} // namespace

std::string windChart(const PluginActivity& activity, const sim::GameWorld& world,
                      const std::vector<GameEvent>& game, const run::ChartSettings& settings,
                      Millis end) {
    // A run of no length is drawn as 1 long, so the time scale is not 0 wide. gameWind keeps the
    // game's changes before its end, so one on the frame at 0 still counts then.
    const Millis shownEnd = std::max<Millis>(end, 1);
    const GameWind wind = gameWind(activity, world, shownEnd);
    const HeadingLines headings = headingLines(wind.headings, world, shownEnd);
    const HeadingAxis axis = headingAxisFor(activity, headings);
    // Made after the wind steps and heading lines, since both value axes take their range from
    // them.
    const Scale scale{shownEnd, speedAxisMax(wind.speeds, settings), axis.low, axis.high,
                      axis.step};
    const Points speed = speedPoints(scale, wind.speeds);
    std::vector<std::string> eventNames;
    // One name per event at the same index, as gameStrip gets the two lists side by side.
    for (const GameEvent& event : game) {
        eventNames.push_back(gameLabel(event));
    }
    LabelCount hints, ramps, eventLabels, offAxis, scriptEnds, headingNotes;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      number(width) + "\" height=\"" + number(height) + "\" viewBox=\"0 0 " +
                      number(width) + " " + number(height) +
                      "\" font-family=\"Helvetica, Arial, sans-serif\" font-size=\"12\">\n";
    svg += rampPattern();
    // Comes before the other shapes, as it would cover any painted earlier; the pattern added
    // above is a mere definition and paints nothing by itself.
    svg += rect(0, 0, width, height, "fill=\"white\"");
    svg += textElement(plotLeft, 26, "Tolvane in the simulated game: wind speed, hints and heading",
                       "font-size=\"16\" font-weight=\"bold\"");
    svg += legend();
    // Hints go under the ramps, whose hatching lets them show, and the speed line is drawn later
    // so that neither covers it.
    svg += hintSpans(scale, activity, hints);
    svg += rampSpans(scale, activity, speed, ramps);
    svg += timeAxis(scale, speedTop, speedBottom, false);
    svg += speedAxis(scale);
    svg += speedLevels(scale, activity, settings);
    svg += speedLine(speed);
    svg += gameSpeedChanges(scale, wind.speeds);
    svg += activityBand(scale, activity, world, scriptEnds);
    svg += gameStrip(scale, game, eventNames, eventLabels);
    svg += timeAxis(scale, headingTop, headingBottom, true);
    svg += headingAxis(scale);
    svg += headingPanel(scale, headings, offAxis, headingNotes);
    svg += textElement((plotLeft + plotRight) / 2.0, headingBottom + 38, "virtual time (s)",
                       "text-anchor=\"middle\"");
    svg += leftOutNote(hints, ramps, eventLabels, offAxis, scriptEnds, headingNotes);
    return svg + "</svg>\n";
}

} // namespace tolvane::outputs
