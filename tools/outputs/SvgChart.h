#pragma once
// wind.svg: a self-contained chart of a run (no scripts, no external resources). The upper
// panel shows the game's wind speed, its own changes marked, with hint and ramp spans shaded
// and labelled and a band of when the plugin was active and when its script ended; a strip under
// it the game's own events; the lower panel the wind heading the plugin set against the true
// bearing from the target to the player, on an axis fitted to the two. However busy the run, no
// label runs into another, a tick, a line or the edge of its panel: a label without room moves
// (another row, the other side, the other end of the panel) or is left out, and a line under the
// chart counts those left out.

#include "GameEvents.h"
#include "GameWorld.h"
#include "PluginActivity.h"
#include "SimRun.h"

#include <string>
#include <vector>

namespace tolvane::outputs {

// The chart of a run from 0 to `end` as an SVG document, with the game's events `game` as
// gameEvents judged them.
std::string windChart(const PluginActivity& activity, const sim::GameWorld& world,
                      const std::vector<GameEvent>& game, const run::ChartSettings& settings,
                      Millis end);

} // namespace tolvane::outputs
