#include "RepairCheck.h"

#include "LineReadings.h"
#include "LineSpans.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::check {

namespace {

// What the plugin must read on each line of the repaired file, one line after another, and the
// line of the plan's text that each comes from: a changed line's meant readings, and every
// other line's own reading.
class MeantReadings {
  public:
    MeantReadings(const RepairPlan& plan, bool withNames)
        : plan_(plan), withNames_(withNames), lines_(plan.text), change_(plan.changes.begin()) {}

    struct Meant {
        SettingsLineReading reading;
        std::size_t source = 0;
    };

    // The next; none after the last.
    std::optional<Meant> next() {
        for (;;) {
            if (changing_ != nullptr && given_ < changing_->meant.size()) {
                return Meant{changing_->meant[given_++], line_};
            }
            const std::optional<LineSpan> span = lines_.next();
            if (!span) {
                return std::nullopt;
            }
            ++line_;
            while (change_ != plan_.changes.end() && change_->line < line_) {
                ++change_;
            }
            changing_ = nullptr;
            if (change_ != plan_.changes.end() && change_->line == line_ &&
                (withNames_ || !change_->needsNames)) {
                changing_ = &*change_;
                given_ = 0;
                continue;
            }
            return Meant{readSettingsLine(lineOf(plan_.text, *span)), line_};
        }
    }

  private:
    const RepairPlan& plan_;
    bool withNames_;
    LineCursor lines_;
    std::vector<LineChange>::const_iterator change_;
    const LineChange* changing_ = nullptr; // the changed line whose readings are being given
    std::size_t given_ = 0;
    std::size_t line_ = 0;
};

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
    // Without a change the repaired file is the plan's text, each line read as it reads there:
    // nothing to confirm, and no second reading of a large file.
    if (!changesLines(plan, withNames)) {
        return {};
    }
    const std::vector<std::size_t> changed = changedLines(plan, withNames);
    const auto everyChange = [&] { return RepairConfirmation{false, changed}; };
    // The repaired file read as the plugin reads it (LineReadings.h), line by line beside what
    // each line is meant to read.
    const std::string repaired = repairedBytes(plan, withNames);
    MeantReadings meant(plan, withNames);
    bool linesDiffer = false; // the plugin reads more or fewer lines than meant
    bool elsewhere = false;   // a line no change touched reads otherwise: the cut is wrong
    RepairConfirmation confirmation;
    forEachLineReading(repaired,
                       [&](const LineSpan&, std::string_view, const SettingsLineReading& reading) {
                           const std::optional<MeantReadings::Meant> line = meant.next();
                           if (!line) {
                               linesDiffer = true;
                               return;
                           }
                           if (reading == line->reading) {
                               return;
                           }
                           if (!std::ranges::binary_search(changed, line->source)) {
                               elsewhere = true;
                           } else if (confirmation.failedLines.empty() ||
                                      confirmation.failedLines.back() != line->source) {
                               confirmation.failedLines.push_back(line->source);
                           }
                       });
    if (linesDiffer || meant.next() || elsewhere) {
        return everyChange();
    }
    // Every line read as meant leaves the settings in force those of the lines as meant: both
    // come from the same assignments in the same order.
    confirmation.confirmed = confirmation.failedLines.empty();
    return confirmation;
}

} // namespace tolvane::check
