#pragma once
// The readable timeline of a run: one row each virtual second and one at every moment
// something happened, with the plugin's state, the game's wind and the true bearing to the
// target.

#include "GameEvents.h"
#include "GameWorld.h"
#include "PluginActivity.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tolvane::outputs {

struct TimelineRow {
    Millis at = 0;
    bool active = false;
    bool hint = false;
    std::optional<RampGoal> ramp;
    float windSpeed = 0.0f;            // the game's, as the plugin and the game itself last set it
    float windHeading = 0.0f;          // the game's, as the plugin last set it
    std::optional<double> trueBearing; // none without a target
    std::string game; // the game's own events at this moment, how the plugin took them, by "; "
    std::string what; // the plugin's events at this moment, joined by "; "
};

// The rows from time 0 to `end`: every whole second and every time the game (its events
// `game`, as gameEvents judged them) or the plugin did something, in order. The state of a row
// is the one after every hook call made at or before its time, and the wind the game's then
// (see GameWind.h).
std::vector<TimelineRow> buildTimeline(const PluginActivity& activity, const sim::GameWorld& world,
                                       const std::vector<GameEvent>& game, Millis end);

// Writes the rows as aligned text columns under a header line. A flood, the same events on rows
// less than a second apart with only rows that tell nothing between them, is written as its
// first row with the count and the last one's time, "(150 times, until 6.200 s)"; the rows of
// whole seconds among them still show the state.
void writeTimelineText(std::ostream& out, const std::vector<TimelineRow>& rows);

// The rows as CSV: header
// "time_s,active,hint,ramp,wind_speed,wind_heading,true_bearing,game_event,event".
std::string timelineCsv(const std::vector<TimelineRow>& rows);

// "to-hint", "to-normal" or "back", as the ramp column shows a goal; "-" for none.
std::string rampText(const std::optional<RampGoal>& ramp);

} // namespace tolvane::outputs
