/*
 * Turns a caller's list of line changes into unified diff text. Both texts are cut into views,
 * neighbouring changes are grouped into hunks, and each hunk gets its header before its lines. The
 * changes are trusted as given: nothing here compares the texts, so the list must be in order and
 * within both texts.
 */
#include "UnifiedDiff.h"

#include <algorithm>

namespace tolvane::text {

namespace {

// A hunk's range as its header writes it: the first line counted from 1 (the line before when
// the range is empty), and the count unless it is 1.
std::string rangeText(std::size_t start, std::size_t count) {
    const std::size_t first = count == 0 ? start : start + 1;
    return count == 1 ? std::to_string(first) : std::to_string(first) + "," + std::to_string(count);
}

// One line of a hunk: its mark, its bytes, and the note when it has no LF.
void appendLine(std::string& out, char mark, std::string_view line) {
    out += mark;
    out += line;
    if (line.empty() || line.back() != '\n') {
        out += "\n\\ No newline at end of file\n";
    }
}

} // namespace

std::vector<std::string_view> textLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Counting the LF in keeps the pieces adding up to the whole text, and makes each at least
        // one byte long, so the loop ends.
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

std::string unifiedDiff(std::string_view oldText, std::string_view newText,
                        std::span<const LineChange> changes, std::string_view oldName,
                        std::string_view newName) {
    if (changes.empty()) {
        return {};
    }
    const std::vector<std::string_view> oldLines = textLines(oldText);
    const std::vector<std::string_view> newLines = textLines(newText);
    std::string out = "--- " + std::string(oldName) + "\n+++ " + std::string(newName) + "\n";
    for (std::size_t first = 0; first < changes.size();) {
        // The changes that share a hunk: fewer than twice the context apart, plus one.
        std::size_t last = first;
        // A gap of 6 unchanged lines joins two changes, while 7 starts a new hunk. The subtraction
        // is unsigned, so changes out of order would wrap to a huge gap.
        while (last + 1 < changes.size() &&
               changes[last + 1].oldStart - (changes[last].oldStart + changes[last].oldCount) <=
                   2 * diffContextLines) {
            ++last;
        }
        const LineChange& opening = changes[first];
        const LineChange& closing = changes[last];
        // Clamped so that a change near the top cannot take the start below 0.
        const std::size_t before = std::min(opening.oldStart, diffContextLines);
        const std::size_t oldEnd =
            std::min(closing.oldStart + closing.oldCount + diffContextLines, oldLines.size());
        const std::size_t oldStart = opening.oldStart - before;
        const std::size_t newStart = opening.newStart - before;
        // Trailing context can be cut short by the end of the old text. With 13 old lines and a
        // change {10, 2, 10, 3}, one line is left, giving "@@ -8,6 +8,7 @@".
        const std::size_t after = oldEnd - (closing.oldStart + closing.oldCount);
        const std::size_t newEnd = closing.newStart + closing.newCount + after;
        out += "@@ -" + rangeText(oldStart, oldEnd - oldStart) + " +" +
               rangeText(newStart, newEnd - newStart) + " @@\n";
        // The next old line to write; context comes from the old text, since unchanged lines are
        // the same in both.
        std::size_t x = oldStart;
        for (std::size_t index = first; index <= last; ++index) {
            const LineChange& change = changes[index];
            for (; x < change.oldStart; ++x) {
                appendLine(out, ' ', oldLines[x]);
            }
            for (std::size_t k = 0; k < change.oldCount; ++k) {
                appendLine(out, '-', oldLines[change.oldStart + k]);
            }
            for (std::size_t k = 0; k < change.newCount; ++k) {
                appendLine(out, '+', newLines[change.newStart + k]);
            }
            x = change.oldStart + change.oldCount;
        }
        for (; x < oldEnd; ++x) {
            appendLine(out, ' ', oldLines[x]);
        }
        first = last + 1;
    }
    return out;
}

} // namespace tolvane::text
