#pragma once
// Writes the files a run leaves beside the plugin's log, the same way whichever way the plugin
// ran: timeline.csv, trace.csv, wind.svg, shown.csv, lifecycle.csv and errors.csv.

#include "PluginActivity.h"
#include "SimRun.h"
#include "Timeline.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tolvane::simtool {

// Writes the files into `directory`, byte for byte the same on every system. Throws
// std::filesystem::filesystem_error when one cannot be written.
void writeRunFiles(const std::filesystem::path& directory, const std::vector<TimelineRow>& rows,
                   const PluginActivity& activity, const RunRecord& record);

// The texts the plugin showed on screen: "time_s,text", one row each.
std::string shownTextsCsv(const sim::GameWorld& world);

// Runs the linked plugin on the scenario with these settings (the scenario's own when none) in
// `directory`, as tolvane-sim does, and gives the chart of the run: wind.svg's content.
std::string chartOfRun(const sim::Scenario& scenario, const std::optional<std::string>& settings,
                       const std::filesystem::path& directory);

} // namespace tolvane::simtool
