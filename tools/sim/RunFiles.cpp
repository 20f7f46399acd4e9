/*
 * Turns a finished run into its files, each built in memory as one string and then written whole.
 * writeRunFiles takes the record, rows and activity as given, while chartOfRun makes a run of its
 * own first and returns only the chart.
 */
#include "RunFiles.h"

#include "CsvText.h"
#include "NumberText.h"
#include "SvgChart.h"
#include "TraceCsv.h"

#include <fstream>
#include <string>
#include <system_error>

namespace tolvane::simtool {

namespace {

// Binary mode keeps line ends as they are on Windows too, where text mode would write two bytes
// for each.
void writeFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Small contents may sit in the buffer until this flush, and the destructor would swallow an
    // error, so success is tested only here.
    if (!stream.flush()) {
        throw std::filesystem::filesystem_error("cannot write", file,
                                                std::make_error_code(std::errc::io_error));
    }
}

} // namespace

std::string shownTextsCsv(const sim::GameWorld& world) {
    std::string csv = "time_s,text\n";
    for (const sim::ShownText& shown : world.shownTexts()) {
        csv += seconds(shown.at) + ',' + sim::csvField(shown.text) + '\n';
    }
    return csv;
}

// record.world is dereferenced, so the record must come from a run of at least one cycle.
void writeRunFiles(const std::filesystem::path& directory, const std::vector<TimelineRow>& rows,
                   const PluginActivity& activity, const RunRecord& record) {
    writeFile(directory / "timeline.csv", timelineCsv(rows));
    writeFile(directory / "trace.csv", traceCsv(record.trace, record.phases));
    writeFile(directory / "wind.svg",
              windChart(activity, *record.world, record.settings, record.end));
    writeFile(directory / "shown.csv", shownTextsCsv(*record.world));
    writeFile(directory / "lifecycle.csv", lifecycleCsv(record.cycles));
    writeFile(directory / "errors.csv", errorsCsv(record.cycles));
}

std::string chartOfRun(const sim::Scenario& scenario, const std::optional<std::string>& settings,
                       const std::filesystem::path& directory) {
    const auto plugin = linkedPlugin();
    RunPlan plan;
    plan.settings = settings;
    const RunRecord record = runPlugin(scenario, plan, *plugin, directory);
    return windChart(readActivity(record.trace, record.endedAt), *record.world, record.settings,
                     record.end);
}

} // namespace tolvane::simtool
