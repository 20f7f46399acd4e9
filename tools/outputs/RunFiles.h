#pragma once
// Writes the files a run leaves beside the plugin's log once it ended, the same way whichever
// way the plugin ran: timeline.csv, wind.svg, shown.csv, lifecycle.csv and errors.csv
// (trace.csv is written as the run goes, by TraceCsvWriter).

#include "GameEvents.h"
#include "PluginActivity.h"
#include "SimRun.h"
#include "Timeline.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tolvane::outputs {

// Writes the files into `directory`, byte for byte the same on every system. Throws
// std::filesystem::filesystem_error when one cannot be written.
void writeRunFiles(const std::filesystem::path& directory, const std::vector<TimelineRow>& rows,
                   const PluginActivity& activity, const std::vector<GameEvent>& game,
                   const run::RunRecord& record);

// The texts the plugin showed on screen: "time_s,text", one row each.
std::string shownTextsCsv(const sim::GameWorld& world);

} // namespace tolvane::outputs
