#pragma once
// The game's wind over a run, as the game had it: its speed moved by the plugin (each set the
// calls show) and by the game itself (the scenario's wind changes, each on the frame the game
// applies it), its heading set by the plugin alone; the scenario's before either changed them.

#include "GameWorld.h"
#include "PluginActivity.h"

#include <vector>

namespace tolvane::outputs {

// Who changed the wind.
enum class WindSource { Game, Plugin };

struct WindStep {
    Millis at = 0;
    float value = 0.0f;
    WindSource by = WindSource::Game;
    friend bool operator==(const WindStep&, const WindStep&) = default;
};

// The steps of the game's wind from 0 to `end`, in time order; the first of each is the
// scenario's at 0. On a frame where the game changes its speed, the plugin's sets come after it.
struct GameWind {
    std::vector<WindStep> speeds;
    std::vector<WindStep> headings;
};

GameWind gameWind(const PluginActivity& activity, const sim::GameWorld& world, Millis end);

} // namespace tolvane::outputs
