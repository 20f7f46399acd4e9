/*
 * Draws two horizontal strips as SVG text on the shared time scale. The activity band is painted
 * grey over its full width, then the active periods go on top and the gaps left between them are
 * named where the text fits. The game strip works in two passes: it first reserves the space of
 * every tick and late line, then goes through the events in order, drawing each one and giving its
 * label the first free place. A placed label is reserved in turn, so earlier events get first
 * choice and the order of the events affects which labels are left out.
 */
#include "ChartEventStrip.h"

#include "Timeline.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace tolvane::outputs::chart {

namespace {

constexpr double bandFontSize = 10.0;
constexpr double gameFontSize = 10.0;
// A game event's label keeps this far from any tick but its own.
constexpr double gameLabelGap = 2.0;
constexpr double lateLineY = gameTop + 4.0;
// The baseline of the row of labels under the strip, above the heading panel.
constexpr double underRowY = gameBottom + 12.0;

const char* uptakeColour(Uptake uptake) {
    return uptake == Uptake::Lost ? "#c1121f" : uptake == Uptake::Late ? "#e76f51" : "#555";
}

// The ticks and late lines of every event, taken before any label is placed.
LabelRoom strip(const Scale& scale, const std::vector<GameEvent>& events) {
    LabelRoom room;
    for (const GameEvent& event : events) {
        const double x = scale.x(event.at);
        room.take({x, gameTop, x, gameBottom});
        if (event.seenAt) {
            // One unit above and below the line gives the reserved box some height, 431 to 433 on
            // the page.
            room.take(segmentBox(x, lateLineY - 1, scale.x(*event.seenAt), lateLineY + 1));
        }
    }
    return room;
}

// Where a label may stand: in the strip, right of its tick or else left of it; failing both,
// the same in a row under the strip, its tick drawn down to it.
struct GameLabelPlace {
    Anchor anchor;
    double y;
};

// In order of preference, since the search stops at the first place that fits. The baselines are
// 444 in the strip and 458 under it.
constexpr std::array<GameLabelPlace, 4> gameLabelPlaces{
    GameLabelPlace{Anchor::Start, gameBottom - 2}, GameLabelPlace{Anchor::End, gameBottom - 2},
    GameLabelPlace{Anchor::Start, underRowY}, GameLabelPlace{Anchor::End, underRowY}};

// The offset of 2 equals gameLabelGap, so a label's widened box reaches its own tick without
// passing it. Change the two together.
double labelX(double tickX, Anchor anchor) {
    return anchor == Anchor::Start ? tickX + 2 : tickX - 2;
}

// The tick drawn on from the strip down to a label under it.
Box tickUnder(double x, const GameLabelPlace& place) {
    // For a place inside the strip this shrinks to a single point at the tick's foot, so the same
    // check serves all four places.
    return {x, gameBottom, x, place.y < gameBottom ? gameBottom : place.y};
}

std::optional<GameLabelPlace> gameLabelPlace(const LabelRoom& room, double x,
                                             const std::string& label) {
    for (const GameLabelPlace& place : gameLabelPlaces) {
        const Box box =
            textBox(labelX(x, place.anchor), place.y, label, gameFontSize, place.anchor);
        if (box.left >= plotLeft && box.right <= plotRight &&
            room.isFree(widened(box, gameLabelGap)) && room.isFree(tickUnder(x, place))) {
            return place;
        }
    }
    return std::nullopt;
}

} // namespace

std::string activityBand(const Scale& scale, const PluginActivity& activity,
                         const sim::GameWorld& world) {
    std::string svg = rect(plotLeft, bandTop, plotRight - plotLeft, bandBottom - bandTop,
                           "fill=\"" + std::string(inactiveColour) + "\"");
    Millis inactiveFrom = 0;
    // Names one gap with the reason that holds at its midpoint: a gap from 2000 to 6000 is asked
    // about at 4000. An empty gap, as when a period starts at 0 or ends at the scale's end, adds
    // nothing.
    const auto nameInactive = [&](Millis from, Millis to) {
        if (to <= from) {
            return;
        }
        const double x = scale.x(from);
        const double w = scale.x(to) - x;
        const std::string reason = gateReason(world, from + (to - from) / 2, Wording::Brief);
        const Box box = textBox(x + w / 2.0, bandBottom - 5, reason, bandFontSize, Anchor::Middle);
        if (box.right - box.left + 4.0 >= w) {
            return; // the grey still shows the plugin inactive
        }
        svg += textElement(x + w / 2.0, bandBottom - 5, reason,
                           "font-size=\"10\" text-anchor=\"middle\" fill=\"#444\"");
    };
    // Relies on the periods being in time order without overlap, because each gap runs from the
    // end of the previous period.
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

std::string gameStrip(const Scale& scale, const std::vector<GameEvent>& events,
                      const std::vector<std::string>& names, LabelCount& labels) {
    std::string svg;
    LabelRoom room = strip(scale, events);
    for (std::size_t index = 0; index < events.size(); ++index) {
        const GameEvent& event = events[index];
        const double x = scale.x(event.at);
        const std::string colour = uptakeColour(event.uptake);
        if (event.seenAt) {
            svg += line(x, lateLineY, scale.x(*event.seenAt), lateLineY,
                        "stroke=\"" + colour + "\" stroke-width=\"2\"");
        }
        svg += line(x, gameTop, x, gameBottom, "stroke=\"" + colour + "\" stroke-width=\"1.5\"");
        // The tick and late line are already drawn here, so an event without room loses only its
        // label.
        const std::optional<GameLabelPlace> place = gameLabelPlace(room, x, names[index]);
        if (!place) {
            ++labels.leftOut;
            continue;
        }
        ++labels.shown;
        const double textX = labelX(x, place->anchor);
        room.take(textBox(textX, place->y, names[index], gameFontSize, place->anchor));
        // True only for the row under the strip, whose extra piece of tick must also be kept clear
        // of later labels.
        if (place->y > gameBottom) {
            room.take(tickUnder(x, *place));
            svg += line(x, gameBottom, x, place->y, "stroke=\"" + colour + "\" stroke-width=\"1\"");
        }
        svg += textElement(textX, place->y, names[index],
                           std::string(place->anchor == Anchor::End ? "text-anchor=\"end\" " : "") +
                               "font-size=\"10\" fill=\"" + colour + "\"");
    }
    // Stands right of the plot, where no event label can reach, so it needs no room check.
    svg +=
        textElement(plotRight + 6, gameBottom - 4, "game events", "font-size=\"11\" fill=\"#555\"");
    return svg;
}

} // namespace tolvane::outputs::chart
