#include "RunFiles.h"

#include "SvgChart.h"
#include "TraceCsv.h"

#include <fstream>
#include <string>
#include <system_error>

namespace tolvane::simtool {

namespace {

void writeFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!stream.flush()) {
        throw std::filesystem::filesystem_error("cannot write", file,
                                                std::make_error_code(std::errc::io_error));
    }
}

} // namespace

void writeRunFiles(const std::filesystem::path& directory, const std::vector<TimelineRow>& rows,
                   std::span<const sim::TraceEntry> trace, const PluginActivity& activity,
                   const RunRecord& record, Millis end) {
    writeFile(directory / "timeline.csv", timelineCsv(rows));
    writeFile(directory / "trace.csv", traceCsv(trace));
    writeFile(directory / "wind.svg", windChart(activity, *record.world, record.settings, end));
}

} // namespace tolvane::simtool
