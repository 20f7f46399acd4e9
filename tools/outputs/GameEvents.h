#pragma once
// The scenario's own events as they happened in the game (presses, missions, radar, targets,
// faults, the game's wind changes), each with how the plugin took it: at once, late, or not at
// all, and why. Decided from the scenario and the plugin's activity; no call is kept.

#include "GameWorld.h"
#include "PluginActivity.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvane::simtool {

// How the plugin took a game event.
enum class Uptake {
    Seen,   // on the pass that followed it, or it needs no answer
    Late,   // only when a ramp that held the pass ended
    Lost,   // never: a press the plugin did not poll on its frame
    Unseen, // to no effect: the plugin was unloaded, stayed inactive or made no such call
};

struct GameEvent {
    Millis at = 0;
    std::string what; // e.g. "reveal-HUD press", "mission begins"
    Uptake uptake = Uptake::Seen;
    std::optional<Millis> seenAt; // for a late one: when the plugin first could see it
    std::string why;              // for any but a seen one, e.g. "a ramp held the pass"
    friend bool operator==(const GameEvent&, const GameEvent&) = default;
};

// The world's scenario events before `end`, in time order (a scenario's order among equal
// times), each judged against the plugin's activity.
std::vector<GameEvent> gameEvents(const sim::GameWorld& world, const PluginActivity& activity,
                                  Millis end);

// The event as the timeline writes it: "reveal-HUD press, lost: a ramp held the pass".
std::string gameEventText(const GameEvent& event);

} // namespace tolvane::simtool
