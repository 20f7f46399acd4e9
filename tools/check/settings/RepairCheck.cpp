#include "RepairCheck.h"

#include "LineSpans.h"
#include "SettingsDefaults.h"
#include "SettingsFileReading.h"
#include "SettingsTable.h"

#include <algorithm>

namespace tolvane::check {

namespace {

// What the plugin must read on each line of the repaired file, and the line of the plan's
// text that each comes from.
struct MeantReading {
    std::vector<SettingsLineReading> lines;
    std::vector<std::size_t> sources;
};

MeantReading meantReading(const RepairPlan& plan, bool withNames) {
    const LineSpans spans = lineSpans(plan.text);
    MeantReading meant;
    auto change = plan.changes.begin();
    for (std::size_t i = 0; i < spans.lines.size(); ++i) {
        const std::size_t line = i + 1;
        while (change != plan.changes.end() && change->line < line) {
            ++change;
        }
        if (change != plan.changes.end() && change->line == line &&
            (withNames || !change->needsNames)) {
            meant.lines.insert(meant.lines.end(), change->meant.begin(), change->meant.end());
            meant.sources.insert(meant.sources.end(), change->meant.size(), line);
        } else {
            meant.lines.push_back(readSettingsLine(lineOf(plan.text, spans.lines[i])));
            meant.sources.push_back(line);
        }
    }
    return meant;
}

SettingsStore meantSettings(const std::vector<SettingsLineReading>& lines) {
    SettingsStore settings = defaultSettings();
    for (const SettingsLineReading& line : lines) {
        if (line.effect == SettingsLineReading::Effect::Assigns) {
            settings[line.name] = line.value;
        }
    }
    return settings;
}

std::vector<std::size_t> changedLines(const RepairPlan& plan, bool withNames) {
    std::vector<std::size_t> lines;
    for (const LineChange& change : plan.changes) {
        if (withNames || !change.needsNames) {
            lines.push_back(change.line);
        }
    }
    return lines;
}

} // namespace

RepairConfirmation confirmRepair(const RepairPlan& plan, bool withNames) {
    const std::string repaired = repairedBytes(plan, withNames);
    const SettingsFileReading reading =
        readSettingsFile(repaired, settingsFileName.data(), defaultSettings());
    const MeantReading meant = meantReading(plan, withNames);
    const auto everyChange = [&] {
        return RepairConfirmation{false, changedLines(plan, withNames)};
    };
    if (reading.lineReadings.size() != meant.lines.size()) {
        return everyChange();
    }
    const std::vector<std::size_t> changed = changedLines(plan, withNames);
    RepairConfirmation confirmation;
    for (std::size_t i = 0; i < meant.lines.size(); ++i) {
        if (reading.lineReadings[i] == meant.lines[i]) {
            continue;
        }
        if (!std::ranges::binary_search(changed, meant.sources[i])) {
            return everyChange(); // a line no change touched reads otherwise: the cut is wrong
        }
        if (confirmation.failedLines.empty() ||
            confirmation.failedLines.back() != meant.sources[i]) {
            confirmation.failedLines.push_back(meant.sources[i]);
        }
    }
    if (!confirmation.failedLines.empty()) {
        confirmation.confirmed = false;
        return confirmation;
    }
    return reading.settings == meantSettings(meant.lines) ? confirmation : everyChange();
}

} // namespace tolvane::check
