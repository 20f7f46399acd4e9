/*
 * Turns a run's activity into one ordered list of rows and prints that list as aligned text or as
 * CSV. buildTimeline first collects the row times, then goes through them once, while cursors and
 * two event indexes move forward over the wind, state and event lists. That single pass relies on
 * each list being in time order. Both writers only read the finished rows; the text folds a flood
 * of repeats into one line, while the CSV keeps a line for every row.
 */
#include "Timeline.h"

#include "CsvText.h"
#include "GameWind.h"
#include "TextFormat.h"

#include <algorithm>
#include <cstddef>
#include <iomanip>

namespace tolvane::outputs {

namespace {

// Answers "what holds at time t" for times that only grow, by cursors over sorted lists.
template <typename Item, typename Start>
class Cursor {
  public:
    // Keeps a reference to the list, so the list must outlive the cursor; a temporary vector must
    // not be passed.
    Cursor(const std::vector<Item>& items, Start start) : items_(items), start_(start) {}
    // The last item that starts at or before `at`, if any.
    const Item* at(Millis at) {
        // Never moves back, so a whole pass costs one walk over the list. Of several items with
        // the same start, the last one wins.
        while (next_ < items_.size() && start_(items_[next_]) <= at) {
            ++next_;
        }
        // The item returned may already have ended: with one span from 2000 to 5000, asking at
        // 7000 still gives that span. Callers that read spans must therefore check contains as
        // well.
        return next_ == 0 ? nullptr : &items_[next_ - 1];
    }

  private:
    const std::vector<Item>& items_;
    Start start_;
    std::size_t next_ = 0;
};

// Lets the compiler deduce the type of the lambda, which a caller could not spell out.
template <typename Item, typename Start>
Cursor<Item, Start> cursor(const std::vector<Item>& items, Start start) {
    return Cursor<Item, Start>(items, start);
}

std::vector<Millis> rowTimes(const PluginActivity& activity, const std::vector<GameEvent>& game,
                             Millis end) {
    std::vector<Millis> times;
    for (const GameEvent& event : game) {
        times.push_back(event.at);
    }
    // The end gets a row of its own only when it is a whole second or an event falls on it: an end
    // of 2500 gives 0, 1000 and 2000.
    for (Millis at = 0; at <= end; at += 1000) {
        times.push_back(at);
    }
    for (const Event& event : activity.events) {
        times.push_back(event.at);
    }
    std::sort(times.begin(), times.end());
    // unique drops only neighbouring duplicates, so the sort must come first. An event on a whole
    // second then shares that second's row.
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

std::string eventText(const Event& event, const sim::GameWorld& world) {
    if (event.kind != EventKind::Deactivated && event.kind != EventKind::Activated) {
        return event.detail;
    }
    // The gate reason is looked up at the event's own time: it explains a deactivation, but
    // contradicts an activation, hence the different wording below.
    const std::string reason = gateReason(world, event.at, Wording::Full);
    if (event.kind == EventKind::Activated) {
        return reason.empty() ? event.detail : event.detail + " (despite: " + reason + ")";
    }
    return reason.empty() ? event.detail : event.detail + ": " + reason;
}

std::string bearingText(const std::optional<double>& bearing) {
    return bearing ? text::fixed(*bearing, 3) : "-";
}

// Repeats of an event closer together than this are a flood: the text shows the first of them
// with their count.
constexpr Millis floodGap = 1000;

bool tellsSomething(const TimelineRow& row) {
    return !row.game.empty() || !row.what.empty();
}

// Compares the finished texts, so the same kind of event with another reason or detail is not a
// repeat.
bool tellsTheSame(const TimelineRow& a, const TimelineRow& b) {
    return a.game == b.game && a.what == b.what;
}

void writeRow(std::ostream& out, const TimelineRow& row, bool withEvents,
              const std::string& repeats) {
    // setw holds for one output only, but left stays in force, so right must be set again before
    // the numeric columns.
    out << std::setw(8) << text::seconds(row.at) << "  " << std::left << std::setw(6)
        << (row.active ? "yes" : "no") << "  " << std::setw(4) << (row.hint ? "yes" : "no") << "  "
        << std::setw(9) << rampText(row.ramp) << std::right << std::setw(7)
        << text::fixed(row.windSpeed, 2) << "  " << std::setw(7) << text::fixed(row.windHeading, 1)
        << "  " << std::setw(7) << (row.trueBearing ? text::fixed(*row.trueBearing, 1) : "-");
    if (withEvents && !row.game.empty()) {
        out << "  game: " << row.game << (row.what.empty() ? "" : " | plugin: ");
    } else if (withEvents && !row.what.empty()) {
        out << "  ";
    }
    // The count comes after both event texts, so it also shows on a row that has only game events.
    out << (withEvents ? row.what + repeats : "") << '\n';
}

} // namespace

std::string rampText(const std::optional<RampGoal>& ramp) {
    return ramp ? std::string(goalName(*ramp, Wording::Brief)) : "-";
}

std::vector<TimelineRow> buildTimeline(const PluginActivity& activity, const sim::GameWorld& world,
                                       const std::vector<GameEvent>& game, Millis end) {
    const auto startOf = [](const auto& item) { return item.when.from; };
    // Kept in a local because the speed and heading cursors refer to its lists until the last row
    // is built.
    const GameWind wind = gameWind(activity, world, end);
    const auto stepTime = [](const WindStep& step) { return step.at; };
    auto speeds = cursor(wind.speeds, stepTime);
    auto headings = cursor(wind.headings, stepTime);
    auto actives = cursor(activity.active, [](const Period& span) { return span.from; });
    auto hints = cursor(activity.hints, startOf);
    auto ramps = cursor(activity.ramps, startOf);
    std::size_t nextEvent = 0;
    std::size_t nextGameEvent = 0;

    std::vector<TimelineRow> rows;
    for (const Millis at : rowTimes(activity, game, end)) {
        TimelineRow row;
        row.at = at;
        // The result is used without a null check, so both wind lists must hold a step at or
        // before the first row's time.
        row.windSpeed = speeds.at(at)->value;
        row.windHeading = headings.at(at)->value;
        const Period* active = actives.at(at);
        row.active = active && active->contains(at);
        const HintSpan* hint = hints.at(at);
        row.hint = hint && hint->when.contains(at);
        const RampSpan* ramp = ramps.at(at);
        if (ramp && ramp->when.contains(at)) {
            row.ramp = ramp->goal;
        }
        row.trueBearing = world.trueBearing(at);
        // Matching by equality works because rowTimes includes every event's time; each event is
        // taken exactly once, and simultaneous ones are joined in list order.
        for (; nextGameEvent < game.size() && game[nextGameEvent].at == at; ++nextGameEvent) {
            row.game += (row.game.empty() ? "" : "; ") + gameEventText(game[nextGameEvent]);
        }
        for (; nextEvent < activity.events.size() && activity.events[nextEvent].at == at;
             ++nextEvent) {
            row.what +=
                (row.what.empty() ? "" : "; ") + eventText(activity.events[nextEvent], world);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void writeTimelineText(std::ostream& out, const std::vector<TimelineRow>& rows) {
    out << "  time s  active  hint  ramp        wind  heading  bearing  what happened\n";
    std::size_t index = 0;
    while (index < rows.size()) {
        const TimelineRow& row = rows[index];
        if (!tellsSomething(row)) {
            writeRow(out, row, true, "");
            ++index;
            continue;
        }
        // The rows that tell the same, each less than the gap after the one before, with only
        // rows that tell nothing between them.
        std::size_t last = index;
        std::size_t times = 1;
        // The gap is measured from the latest repeat, not from the first, so a flood may last far
        // longer than a second. Repeats exactly 1000 ms apart stay separate. A row that tells
        // something else ends the flood and begins the next group.
        for (std::size_t next = index + 1;
             next < rows.size() && rows[next].at - rows[last].at < floodGap; ++next) {
            if (!tellsSomething(rows[next])) {
                continue;
            }
            if (!tellsTheSame(rows[next], row)) {
                break;
            }
            last = next;
            ++times;
        }
        writeRow(out, row, true,
                 times == 1 ? ""
                            : " (" + std::to_string(times) + " times, until " +
                                  text::seconds(rows[last].at) + " s)");
        // Between the repeats, the rows of each second still show the state.
        for (std::size_t between = index + 1; between <= last; ++between) {
            // With the same event at 5.000, 5.400, 6.000 and 6.200, the first row says "(4 times,
            // until 6.200 s)", 6.000 follows with its state only, and the other two are left out.
            if (!tellsSomething(rows[between]) || rows[between].at % 1000 == 0) {
                writeRow(out, rows[between], false, "");
            }
        }
        // Silent rows after the last repeat were looked at but not written, so they are taken up
        // again from here.
        index = last + 1;
    }
}

std::string timelineCsv(const std::vector<TimelineRow>& rows) {
    std::string csv =
        "time_s,active,hint,ramp,wind_speed,wind_heading,true_bearing,game_event,event\n";
    for (const TimelineRow& row : rows) {
        // The two event columns go through csvField because their free text may contain commas or
        // quotes.
        csv += text::seconds(row.at) + ',' + (row.active ? "1" : "0") + ',' +
               (row.hint ? "1" : "0") + ',' + rampText(row.ramp) + ',' +
               text::fixed(row.windSpeed, 3) + ',' + text::fixed(row.windHeading, 3) + ',' +
               bearingText(row.trueBearing) + ',' + text::csvField(row.game) + ',' +
               text::csvField(row.what) + '\n';
    }
    return csv;
}

} // namespace tolvane::outputs
