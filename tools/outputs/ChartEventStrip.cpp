/*
 * Builds the SVG text of two strips: one lays coloured spans of plugin activity and writes names
 * over them, the other draws a tick per game event and then places labels. Text is placed by
 * estimating its box and testing it against the plot's edges or the boxes already taken, and is
 * left out where it does not fit. Each strip fills its own room as it goes, so earlier labels get
 * first choice of place. Events and active periods must come in time order, and `names` must run
 * parallel to `events`.
 */
#include "ChartEventStrip.h"

#include "TextFormat.h"
#include "Timeline.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace tolvane::outputs::chart {

namespace {

// These sizes only feed the box estimates; the drawn text has its font-size written out in the SVG
// attributes, so the two must change together.
constexpr double bandFontSize = 10.0;
constexpr double gameFontSize = 10.0;
// A game event's label keeps this far from any tick but its own.
constexpr double gameLabelGap = 2.0;
// At 432 a line two units thick covers 431 to 433. A label in the strip has its baseline at 444
// and its box top at 435, so it can stand beneath a late line without crossing it.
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
        // A box of no width still blocks labels, since the overlap test counts a tick that runs
        // through a box.
        room.take({x, gameTop, x, gameBottom});
        if (event.seenAt) {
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

// The order is the preference: the first place that fits wins, so the row under the strip is used
// only when both sides in the strip fail.
constexpr std::array<GameLabelPlace, 4> gameLabelPlaces{
    GameLabelPlace{Anchor::Start, gameBottom - 2}, GameLabelPlace{Anchor::End, gameBottom - 2},
    GameLabelPlace{Anchor::Start, underRowY}, GameLabelPlace{Anchor::End, underRowY}};

// The offset equals gameLabelGap: the widened box then just touches its own tick, which does not
// count as an overlap. A gap above 2 would make each label in the strip collide with its own tick.
double labelX(double tickX, Anchor anchor) {
    return anchor == Anchor::Start ? tickX + 2 : tickX - 2;
}

// The tick drawn on from the strip down to a label under it.
Box tickUnder(double x, const GameLabelPlace& place) {
    // For a place in the strip this shrinks to a single point at the strip's bottom, so one test
    // serves both kinds of place.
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

// A run of events of one name, too close for a label each.
struct EventRun {
    std::size_t first = 0;
    std::size_t last = 0;
};

std::vector<EventRun> eventRuns(const Scale& scale, const std::vector<GameEvent>& events,
                                const std::vector<std::string>& names) {
    std::vector<EventRun> runs;
    for (std::size_t index = 0; index < events.size(); ++index) {
        if (!runs.empty()) {
            EventRun& run = runs.back();
            // The width of the label plus a gap on either side. "press lost" has 10 characters, so
            // 10 * 6.5 + 4 = 69 units; on a chart of 60 s, 1020 units wide, events less than about
            // 4.06 s apart join.
            const double crowded =
                textBox(0, 0, names[run.last], gameFontSize, Anchor::Start).right +
                2 * gameLabelGap;
            // The distance is measured from the run's last event, not its first, so a run can grow
            // far wider than one label. An event of another name in between ends the run.
            if (names[index] == names[run.last] &&
                scale.x(events[index].at) - scale.x(events[run.last].at) < crowded) {
                run.last = index;
                continue;
            }
        }
        runs.push_back({index, index});
    }
    return runs;
}

std::string runLabel(const EventRun& run, const std::vector<GameEvent>& events,
                     const std::vector<std::string>& names) {
    if (run.first == run.last) {
        return names[run.first];
    }
    return names[run.first] + ", " + std::to_string(run.last - run.first + 1) + " times, until " +
           text::trimmed(static_cast<double>(events[run.last].at) / 1000.0, 3) + " s";
}

// Where the name of the script's end stands: right of its mark, else left of it.
std::optional<Box> scriptEndLabelBox(double x, const std::string& label) {
    // Only the sides are checked, as the baseline is fixed within the band. The caller draws from
    // the box's left edge in both cases, so it needs no anchor.
    const double y = bandBottom - 5;
    const Box right = textBox(x + 3, y, label, bandFontSize, Anchor::Start);
    if (right.right <= plotRight) {
        return right;
    }
    const Box left = textBox(x - 3, y, label, bandFontSize, Anchor::End);
    if (left.left >= plotLeft) {
        return left;
    }
    return std::nullopt;
}

} // namespace

std::string activityBand(const Scale& scale, const PluginActivity& activity,
                         const sim::GameWorld& world, LabelCount& scriptEnds) {
    std::string svg = rect(plotLeft, bandTop, plotRight - plotLeft, bandBottom - bandTop,
                           "fill=\"" + std::string(inactiveColour) + "\"");
    std::string names;
    LabelRoom room;
    Millis gatesUntil = scale.end;
    // An end beyond the chart's own end is neither drawn nor counted, and the gaps are then named
    // up to the chart's end.
    if (activity.scriptEnd && activity.scriptEnd->at <= scale.end) {
        const double x = scale.x(activity.scriptEnd->at);
        gatesUntil = activity.scriptEnd->at;
        svg += rect(x, bandTop, scale.x(scale.end) - x, bandBottom - bandTop,
                    "fill=\"" + std::string(scriptEndedColour) + "\"");
        const std::string label =
            "script ended: " + scriptEndReason(*activity.scriptEnd, Wording::Brief);
        if (const std::optional<Box> box = scriptEndLabelBox(x, label)) {
            ++scriptEnds.shown;
            room.take(*box);
            names +=
                textElement(box->left, bandBottom - 5, label, "font-size=\"10\" fill=\"#222\"");
        } else {
            ++scriptEnds.leftOut;
        }
        const Box mark = scriptEndMark(scale, activity.scriptEnd->at);
        names += line(mark.left, mark.top, mark.right, mark.bottom,
                      "stroke=\"" + std::string(scriptEndColour) + "\" stroke-width=\"2\"");
        room.take(mark);
    }
    Millis inactiveFrom = 0;
    // Names one gap by the reason that holds at its midpoint: for 2000 to 6000 ms it asks at 4000.
    // The name needs two units to spare on each side and must clear the script's end label, which
    // may stand left of its mark. Gaps do not overlap, so these names need not be taken into the
    // room.
    const auto nameInactive = [&](Millis from, Millis to) {
        if (to <= from) {
            return;
        }
        const double x = scale.x(from);
        const double w = scale.x(to) - x;
        const std::string reason = gateReason(world, from + (to - from) / 2, Wording::Brief);
        const Box box = textBox(x + w / 2.0, bandBottom - 5, reason, bandFontSize, Anchor::Middle);
        if (reason.empty() || box.right - box.left + 4.0 >= w || !room.isFree(box)) {
            return; // the grey still shows the plugin inactive
        }
        names += textElement(x + w / 2.0, bandBottom - 5, reason,
                             "font-size=\"10\" text-anchor=\"middle\" fill=\"#444\"");
    };
    for (const Period& span : activity.active) {
        // Cutting the gap at the script's end keeps gate reasons off the darker part; a period
        // starting at 0 leaves an empty gap, which is skipped.
        nameInactive(inactiveFrom, std::min(span.from, gatesUntil));
        svg += rect(scale.x(span.from), bandTop, scale.x(span.to) - scale.x(span.from),
                    bandBottom - bandTop, "fill=\"" + std::string(activeColour) + "\"");
        inactiveFrom = span.to;
    }
    nameInactive(inactiveFrom, gatesUntil);
    // Names and the end mark are held back until here because later SVG elements paint over
    // earlier ones, and the green spans would cover them.
    svg += names;
    svg += textElement(plotRight + 6, bandBottom - 5, "plugin active",
                       "font-size=\"11\" fill=\"#555\"");
    return svg;
}

std::string gameStrip(const Scale& scale, const std::vector<GameEvent>& events,
                      const std::vector<std::string>& names, LabelCount& labels) {
    std::string svg;
    // All ticks are taken first, so a label also avoids ticks of events that come after it.
    LabelRoom room = strip(scale, events);
    for (const GameEvent& event : events) {
        const double x = scale.x(event.at);
        const std::string colour = uptakeColour(event.uptake);
        if (event.seenAt) {
            svg += line(x, lateLineY, scale.x(*event.seenAt), lateLineY,
                        "stroke=\"" + colour + "\" stroke-width=\"2\"");
        }
        svg += line(x, gameTop, x, gameBottom, "stroke=\"" + colour + "\" stroke-width=\"1.5\"");
    }
    for (const EventRun& run : eventRuns(scale, events, names)) {
        // The first event of the run gives the label its position and colour, even if later ones
        // had another uptake.
        const GameEvent& event = events[run.first];
        const std::size_t count = run.last - run.first + 1;
        const double x = scale.x(event.at);
        const std::string colour = uptakeColour(event.uptake);
        const std::string label = runLabel(run, events, names);
        const std::optional<GameLabelPlace> place = gameLabelPlace(room, x, label);
        if (!place) {
            // Whole runs are added here and below, so shown and left out together grow by the
            // number of events, not of labels.
            labels.leftOut += count;
            continue;
        }
        labels.shown += count;
        const double textX = labelX(x, place->anchor);
        room.take(textBox(textX, place->y, label, gameFontSize, place->anchor));
        if (place->y > gameBottom) {
            // The extended tick is taken too, so that later labels in the lower row do not cross
            // it.
            room.take(tickUnder(x, *place));
            svg += line(x, gameBottom, x, place->y, "stroke=\"" + colour + "\" stroke-width=\"1\"");
        }
        svg += textElement(textX, place->y, label,
                           std::string(place->anchor == Anchor::End ? "text-anchor=\"end\" " : "") +
                               "font-size=\"10\" fill=\"" + colour + "\"");
    }
    svg +=
        textElement(plotRight + 6, gameBottom - 4, "game events", "font-size=\"11\" fill=\"#555\"");
    return svg;
}

} // namespace tolvane::outputs::chart
