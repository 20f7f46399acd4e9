#include "RepairDiff.h"

#include "LineSpans.h"
#include "LineText.h"
#include "UnifiedDiff.h"

#include <algorithm>
#include <vector>

namespace tolvane::check {

namespace {

// How many lines of a diff the bytes hold: one a LF, and one for bytes after the last LF.
std::size_t diffLines(std::string_view bytes) {
    const auto feeds = static_cast<std::size_t>(std::ranges::count(bytes, '\n'));
    return feeds + (bytes.empty() || bytes.back() == '\n' ? 0 : 1);
}

// One line of the file as the plugin reads it, in the file and in the repaired file.
struct LinePair {
    std::string_view before;
    std::string after;
};

// Each line of the file beside what it becomes, from the plan's lines that each became. The byte-
// order marks stand before the first line; the bytes after a byte 0x1A end the last line (up to
// their first LF) or follow it unchanged.
std::vector<LinePair> linePairs(std::string_view bytes, const RepairPlan& plan, bool withNames) {
    std::size_t marks = 0;
    while (bytes.substr(marks).starts_with(byteOrderMark)) {
        marks += byteOrderMark.size();
    }
    const std::string_view source = bytes.substr(marks);
    const LineSpans original = lineSpans(source);
    const LineSpans mended = lineSpans(plan.text);
    std::vector<LinePair> pairs;
    pairs.reserve(original.lines.size() + 2);
    for (std::size_t i = 0; i < original.lines.size(); ++i) {
        const LineSpan& line = original.lines[i];
        const std::size_t start = i == 0 ? 0 : marks + line.start;
        pairs.push_back(
            {bytes.substr(start, marks + line.start + line.length + line.endLength - start),
             repairedLines(plan, mended, plan.firstLines[i] - 1, plan.firstLines[i + 1] - 1,
                           withNames)});
    }
    if (pairs.empty() && marks > 0) {
        pairs.push_back({bytes.substr(0, marks), {}});
    }
    std::string_view tail = source.substr(original.tail);
    if (!pairs.empty() && !tail.empty() && !pairs.back().before.ends_with('\n')) {
        // The tail follows the last line's bytes at once.
        const std::string_view rest = tail.substr(0, tail.find('\n') + 1); // npos + 1: all
        LinePair& last = pairs.back();
        last.before = std::string_view(last.before.data(), last.before.size() + rest.size());
        last.after += rest;
        tail.remove_prefix(rest.size());
    }
    pairs.push_back({tail, std::string(tail)});
    return pairs;
}

// The runs of lines the repair changes, in the diff's lines of each file.
std::vector<text::LineChange> changedRuns(const std::vector<LinePair>& pairs) {
    std::vector<text::LineChange> runs;
    std::size_t oldLine = 0;
    std::size_t newLine = 0;
    bool inRun = false;
    for (const LinePair& pair : pairs) {
        const std::size_t oldCount = diffLines(pair.before);
        const std::size_t newCount = diffLines(pair.after);
        if (pair.before == pair.after) {
            inRun = false;
        } else if (inRun) {
            runs.back().oldCount += oldCount;
            runs.back().newCount += newCount;
        } else {
            runs.push_back({oldLine, oldCount, newLine, newCount});
            inRun = true;
        }
        oldLine += oldCount;
        newLine += newCount;
    }
    return runs;
}

} // namespace

std::string repairDiff(std::string_view bytes, const RepairPlan& plan, bool withNames,
                       std::string_view oldName, std::string_view newName) {
    if (!repairsAnything(plan, withNames)) {
        return {};
    }
    const std::string repaired = repairedBytes(plan, withNames);
    const bool reencoded = plan.firstLines.empty() ||
                           std::ranges::any_of(plan.fileRepairs, [](const FileRepair& repair) {
                               return repair.kind == FileRepair::Kind::FromUtf16;
                           });
    const std::vector<text::LineChange> runs =
        reencoded ? std::vector<text::LineChange>{{0, diffLines(bytes), 0, diffLines(repaired)}}
                  : changedRuns(linePairs(bytes, plan, withNames));
    return text::unifiedDiff(bytes, repaired, runs, oldName, newName);
}

} // namespace tolvane::check
