#pragma once
// The wind chart's strips under the speed panel: when the plugin was active, and a tick at each
// of the game's own events with its label where the label finds room.

#include "ChartDrawing.h"
#include "ChartLayout.h"
#include "GameEvents.h"
#include "GameWorld.h"

#include <string>
#include <vector>

namespace tolvane::outputs::chart {

// Green while the plugin was active, grey and named by the world's reason while it was not and
// the name fits.
std::string activityBand(const Scale& scale, const PluginActivity& activity,
                         const sim::GameWorld& world);

// A tick at each event (red for one the plugin lost, orange with a line to when it saw it for
// one it saw late), labelled by `names` (one per event) beside its tick in the strip or in a row
// under it where the label crosses no tick and no other label; `labels` counts them.
std::string gameStrip(const Scale& scale, const std::vector<GameEvent>& events,
                      const std::vector<std::string>& names, LabelCount& labels);

} // namespace tolvane::outputs::chart
