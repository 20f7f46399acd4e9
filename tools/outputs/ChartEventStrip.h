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
// the name fits; from the script's end on, darker, with a mark at the end down the speed panel
// and the band, named by its cause beside the mark where it fits (`scriptEnds` counts it).
std::string activityBand(const Scale& scale, const PluginActivity& activity,
                         const sim::GameWorld& world, LabelCount& scriptEnds);

// A tick at each event (red for one the plugin lost, orange with a line to when it saw it for
// one it saw late), labelled by `names` (one per event) beside its tick in the strip or in a row
// under it where the label crosses no tick and no other label; `labels` counts the events so
// labelled and those left out. A run of events of the same name, each tick too close to the one
// before for its label, is one label at the first tick with their count and the last one's
// time: "press lost, 20 times, until 52.3 s".
std::string gameStrip(const Scale& scale, const std::vector<GameEvent>& events,
                      const std::vector<std::string>& names, LabelCount& labels);

} // namespace tolvane::outputs::chart
