#pragma once
// Writes the files a run leaves beside the plugin's log: timeline.csv, trace.csv, wind.svg.

#include "GameWorld.h"
#include "PluginActivity.h"
#include "SimRun.h"
#include "Timeline.h"

#include <filesystem>
#include <span>
#include <vector>

namespace tolvane::simtool {

// Writes the three files into `directory`, byte for byte the same on every system. Throws
// std::filesystem::filesystem_error when one cannot be written.
void writeRunFiles(const std::filesystem::path& directory, const std::vector<TimelineRow>& rows,
                   std::span<const sim::TraceEntry> trace, const PluginActivity& activity,
                   const RunRecord& record, Millis end);

} // namespace tolvane::simtool
