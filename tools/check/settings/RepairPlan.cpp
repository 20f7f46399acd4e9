/*
 * Renders a RepairPlan as bytes: lines are copied from the plan's text, and where a change
 * applies, its new lines take the old one's place. One routine does this for a range of lines; the
 * whole file is that routine over every line plus the tail. The plan is only read, so it can be
 * rendered both with and without the suggested names.
 */
#include "RepairPlan.h"

#include "LineSpans.h"

#include <algorithm>

namespace tolvane::check {

namespace {

bool applies(const LineChange& change, bool withNames) {
    return withNames || !change.needsNames;
}

// What goes between the lines that replace one: the line's own end, else the text's first, else
// CR LF, as Notepad writes.
std::string_view lineEndBetween(std::string_view text, const LineSpans& spans,
                                const LineSpan& line) {
    if (line.endLength > 0) {
        return lineEndOf(text, line);
    }
    const auto ended =
        std::ranges::find_if(spans.lines, [](const LineSpan& span) { return span.endLength > 0; });
    return ended == spans.lines.end() ? "\r\n" : lineEndOf(text, *ended);
}

} // namespace

bool repairsAnything(const RepairPlan& plan, bool withNames) {
    // File repairs count whatever `withNames` is, as none of them waits for a name.
    return !plan.fileRepairs.empty() || changesLines(plan, withNames);
}

bool changesLines(const RepairPlan& plan, bool withNames) {
    return std::ranges::any_of(
        plan.changes, [&](const LineChange& change) { return applies(change, withNames); });
}

std::string repairedLines(const RepairPlan& plan, const LineSpans& spans, std::size_t first,
                          std::size_t end, bool withNames) {
    const std::string_view text = plan.text;
    std::string repaired;
    auto change = std::ranges::lower_bound(plan.changes, first + 1, {}, &LineChange::line);
    for (std::size_t i = first; i < std::min(end, spans.lines.size()); ++i) {
        const LineSpan& line = spans.lines[i];
        // A change used for the line before is passed here, not where it was applied.
        while (change != plan.changes.end() && change->line < i + 1) {
            ++change;
        }
        if (change == plan.changes.end() || change->line != i + 1 || !applies(*change, withNames)) {
            repaired.append(text.substr(line.start, line.length + line.endLength));
            continue;
        }
        const std::string_view between = lineEndBetween(text, spans, line);
        for (std::size_t n = 0; n < change->newLines.size(); ++n) {
            // Two new lines get one end between them; the old line's own end closes the last.
            repaired.append(n == 0 ? "" : between).append(change->newLines[n]);
        }
        repaired.append(lineEndOf(text, line));
    }
    return repaired;
}

std::string repairedBytes(const RepairPlan& plan, bool withNames) {
    const LineSpans spans = lineSpans(plan.text);
    std::string repaired = repairedLines(plan, spans, 0, spans.lines.size(), withNames);
    repaired.append(std::string_view(plan.text).substr(spans.tail));
    return repaired;
}

} // namespace tolvane::check
