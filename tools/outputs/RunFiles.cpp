/*
 * Gathers the results of a finished run, turns each into text and writes it to its own file in one
 * directory.
 */
#include "RunFiles.h"

#include "CsvText.h"
#include "LifecycleCsv.h"
#include "SvgChart.h"
#include "TextFormat.h"
#include "WriteFile.h"

#include <string>

namespace tolvane::outputs {

std::string shownTextsCsv(const sim::GameWorld& world) {
    std::string csv = "time_s,text\n";
    // Rows keep the order in which the world lists its texts, and with none shown the header
    // stands alone.
    for (const sim::ShownText& shown : world.shownTexts()) {
        csv += text::seconds(shown.at) + ',' + text::csvField(shown.text) + '\n';
    }
    return csv;
}

void writeRunFiles(const std::filesystem::path& directory, const std::vector<TimelineRow>& rows,
                   const PluginActivity& activity, const std::vector<GameEvent>& game,
                   const run::RunRecord& record) {
    // The files are written one after another, so when one write throws, those after it are not
    // attempted. The record's world must be set, as it is dereferenced for the chart and the shown
    // texts.
    files::writeFileBytes(directory / "timeline.csv", timelineCsv(rows));
    files::writeFileBytes(directory / "wind.svg",
                          windChart(activity, *record.world, game, record.settings, record.end));
    files::writeFileBytes(directory / "shown.csv", shownTextsCsv(*record.world));
    files::writeFileBytes(directory / "lifecycle.csv", lifecycleCsv(record.cycles));
    files::writeFileBytes(directory / "errors.csv", errorsCsv(record.cycles));
}

} // namespace tolvane::outputs
