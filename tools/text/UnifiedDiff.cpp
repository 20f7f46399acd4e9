#include "UnifiedDiff.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace tolvane::text {

namespace {

// Each line as a number, equal numbers for equal lines across both texts: comparing two lines
// is then comparing two numbers.
struct NumberedTexts {
    std::vector<std::size_t> oldLines;
    std::vector<std::size_t> newLines;
};

NumberedTexts numbered(const std::vector<std::string_view>& oldLines,
                       const std::vector<std::string_view>& newLines) {
    std::unordered_map<std::string_view, std::size_t> numbers;
    const auto numberOf = [&numbers](std::string_view line) {
        return numbers.emplace(line, numbers.size()).first->second;
    };
    NumberedTexts texts;
    for (const std::string_view line : oldLines) {
        texts.oldLines.push_back(numberOf(line));
    }
    for (const std::string_view line : newLines) {
        texts.newLines.push_back(numberOf(line));
    }
    return texts;
}

// Marks which lines of each text are changed, by Myers' linear-space search for the fewest
// changes: the middle of a shortest way through the edit graph is found from both ends at once,
// and each half is searched the same way. x counts old lines, y new lines; a diagonal k holds
// the points with x - y == k.
class ShortestEdit {
  public:
    ShortestEdit(const std::vector<std::size_t>& oldLines, const std::vector<std::size_t>& newLines)
        : a_(oldLines), b_(newLines), oldChanged_(oldLines.size(), false),
          newChanged_(newLines.size(), false) {
        const std::size_t diagonals = oldLines.size() + newLines.size() + 3;
        forward_.resize(diagonals);
        backward_.resize(diagonals);
        compare(0, size(a_), 0, size(b_));
    }

    std::vector<bool> oldChanged() const { return oldChanged_; }
    std::vector<bool> newChanged() const { return newChanged_; }

  private:
    using Index = std::ptrdiff_t;

    static Index size(const std::vector<std::size_t>& lines) {
        return static_cast<Index>(lines.size());
    }

    bool same(Index x, Index y) const {
        return a_[static_cast<std::size_t>(x)] == b_[static_cast<std::size_t>(y)];
    }

    // The furthest x reached on diagonal k, forward and backward.
    Index& forwardAt(Index k) { return forward_[static_cast<std::size_t>(k + offset())]; }
    Index& backwardAt(Index k) { return backward_[static_cast<std::size_t>(k + offset())]; }
    Index offset() const { return size(b_) + 1; }

    struct Point {
        Index x;
        Index y;
    };

    // Marks the changes between old lines [xLow, xHigh) and new lines [yLow, yHigh).
    void compare(Index xLow, Index xHigh, Index yLow, Index yHigh) {
        while (xLow < xHigh && yLow < yHigh && same(xLow, yLow)) {
            ++xLow;
            ++yLow;
        }
        while (xLow < xHigh && yLow < yHigh && same(xHigh - 1, yHigh - 1)) {
            --xHigh;
            --yHigh;
        }
        if (xLow == xHigh || yLow == yHigh) {
            std::fill(oldChanged_.begin() + xLow, oldChanged_.begin() + xHigh, true);
            std::fill(newChanged_.begin() + yLow, newChanged_.begin() + yHigh, true);
            return;
        }
        const Point middle = middleOf(xLow, xHigh, yLow, yHigh);
        compare(xLow, middle.x, yLow, middle.y);
        compare(middle.x, xHigh, middle.y, yHigh);
    }

    // A point on a shortest way from (xLow, yLow) to (xHigh, yHigh) that lies strictly inside
    // it, so that each half is smaller. Both ranges are not empty and differ in their first and
    // last lines.
    Point middleOf(Index xLow, Index xHigh, Index yLow, Index yHigh) {
        constexpr Index unreached = std::numeric_limits<Index>::max();
        const Index lowest = xLow - yHigh;
        const Index highest = xHigh - yLow;
        const Index forwardMiddle = xLow - yLow;
        const Index backwardMiddle = xHigh - yHigh;
        const bool odd = ((forwardMiddle - backwardMiddle) & 1) != 0;
        Index forwardLow = forwardMiddle;
        Index forwardHigh = forwardMiddle;
        Index backwardLow = backwardMiddle;
        Index backwardHigh = backwardMiddle;
        forwardAt(forwardMiddle) = xLow;
        backwardAt(backwardMiddle) = xHigh;
        for (;;) {
            // One more change forward: the diagonals it can reach, each from the neighbour that
            // got further (a removed line before an added one when they tie).
            if (forwardLow > lowest) {
                forwardAt(--forwardLow - 1) = -1;
            } else {
                ++forwardLow;
            }
            if (forwardHigh < highest) {
                forwardAt(++forwardHigh + 1) = -1;
            } else {
                --forwardHigh;
            }
            for (Index k = forwardHigh; k >= forwardLow; k -= 2) {
                const Index fromBelow = forwardAt(k - 1);
                const Index fromAbove = forwardAt(k + 1);
                Index x = fromBelow >= fromAbove ? fromBelow + 1 : fromAbove;
                Index y = x - k;
                while (x < xHigh && y < yHigh && same(x, y)) {
                    ++x;
                    ++y;
                }
                forwardAt(k) = x;
                if (odd && backwardLow <= k && k <= backwardHigh && backwardAt(k) <= x) {
                    return {x, y};
                }
            }
            // One more change backward, the same way from the end.
            if (backwardLow > lowest) {
                backwardAt(--backwardLow - 1) = unreached;
            } else {
                ++backwardLow;
            }
            if (backwardHigh < highest) {
                backwardAt(++backwardHigh + 1) = unreached;
            } else {
                --backwardHigh;
            }
            for (Index k = backwardHigh; k >= backwardLow; k -= 2) {
                const Index fromBelow = backwardAt(k - 1);
                const Index fromAbove = backwardAt(k + 1);
                Index x = fromBelow < fromAbove ? fromBelow : fromAbove - 1;
                Index y = x - k;
                while (x > xLow && y > yLow && same(x - 1, y - 1)) {
                    --x;
                    --y;
                }
                backwardAt(k) = x;
                if (!odd && forwardLow <= k && k <= forwardHigh && x <= forwardAt(k)) {
                    return {x, y};
                }
            }
        }
    }

    const std::vector<std::size_t>& a_;
    const std::vector<std::size_t>& b_;
    std::vector<bool> oldChanged_;
    std::vector<bool> newChanged_;
    std::vector<Index> forward_;
    std::vector<Index> backward_;
};

// The part of each text left to compare: the lines both texts share at their start and at
// their end are unchanged, and left out but for the `diffContextLines` nearest the rest, into
// which a change may still slide. (GNU diff does the same; where a change lies among equal lines
// depends on it.)
struct SharedEnds {
    std::size_t skipped = 0; // lines left out at the start of both texts
    std::size_t oldKept = 0; // old lines kept
    std::size_t newKept = 0; // new lines kept

    std::vector<std::size_t> oldPart(const std::vector<std::size_t>& lines) const {
        return part(lines, oldKept);
    }
    std::vector<std::size_t> newPart(const std::vector<std::size_t>& lines) const {
        return part(lines, newKept);
    }

  private:
    std::vector<std::size_t> part(const std::vector<std::size_t>& lines, std::size_t kept) const {
        const auto first = lines.begin() + static_cast<std::ptrdiff_t>(skipped);
        return {first, first + static_cast<std::ptrdiff_t>(kept)};
    }
};

SharedEnds sharedEnds(const NumberedTexts& texts) {
    const std::vector<std::size_t>& a = texts.oldLines;
    const std::vector<std::size_t>& b = texts.newLines;
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t prefix = 0;
    while (prefix < shorter && a[prefix] == b[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix]) {
        ++suffix;
    }
    const std::size_t prefixLeftOut = prefix - std::min(prefix, diffContextLines);
    const std::size_t suffixLeftOut = suffix - std::min(suffix, diffContextLines);
    return {prefixLeftOut, a.size() - prefixLeftOut - suffixLeftOut,
            b.size() - prefixLeftOut - suffixLeftOut};
}

// The lines of one text that have an equal in the other: only they can be unchanged, so only
// they take part in the search for the fewest changes (which they also make faster).
struct LinesInBoth {
    std::vector<std::size_t> lines;
    std::vector<std::size_t> places; // where each of them lies in its text
    std::size_t textSize = 0;
};

LinesInBoth linesFoundIn(const std::vector<std::size_t>& text,
                         const std::vector<std::size_t>& other) {
    std::vector<bool> inOther;
    for (const std::size_t line : other) {
        inOther.resize(std::max(inOther.size(), line + 1), false);
        inOther[line] = true;
    }
    LinesInBoth found;
    found.textSize = text.size();
    for (std::size_t place = 0; place < text.size(); ++place) {
        if (text[place] < inOther.size() && inOther[text[place]]) {
            found.lines.push_back(text[place]);
            found.places.push_back(place);
        }
    }
    return found;
}

// Which lines of the whole text are changed: those the search left changed, and every line
// without an equal in the other text.
std::vector<bool> changedOf(const LinesInBoth& found, const std::vector<bool>& searched) {
    std::vector<bool> changed(found.textSize, true);
    for (std::size_t k = 0; k < found.places.size(); ++k) {
        changed[found.places[k]] = searched[k];
    }
    return changed;
}

// For each gap between two unchanged lines of a text (and before the first, after the last):
// whether changed lines lie there.
std::vector<bool> changedGaps(const std::vector<bool>& changed) {
    std::vector<bool> gaps(1, false);
    for (const bool line : changed) {
        if (line) {
            gaps.back() = true;
        } else {
            gaps.push_back(false);
        }
    }
    return gaps;
}

// Where a run of changed lines could as well lie higher or lower (the line above it equals its
// last, or the line below it equals its first), slides it: up to join the runs above, then down
// as far as it goes, joining the runs below, then back up to the lowest place where it faces
// changed lines of the other text (so that lines removed and added show as one change). The
// other text's changes stay as they are.
void slideRuns(const std::vector<std::size_t>& lines, std::vector<bool>& changed,
               const std::vector<bool>& otherGaps) {
    const std::size_t end = lines.size();
    std::size_t at = 0;
    std::size_t gap = 0; // unchanged lines before `at`, and so the gap a run there lies in
    for (;;) {
        while (at < end && !changed[at]) {
            ++at;
            ++gap;
        }
        if (at == end) {
            return;
        }
        std::size_t start = at;
        while (at < end && changed[at]) {
            ++at;
        }
        std::size_t facing = end; // the run's end where it faces the other's changes; none yet
        std::size_t length = 0;
        do {
            length = at - start;
            while (start > 0 && lines[start - 1] == lines[at - 1]) {
                changed[--start] = true;
                changed[--at] = false;
                --gap;
                while (start > 0 && changed[start - 1]) {
                    --start;
                }
            }
            facing = otherGaps[gap] ? at : end;
            while (at < end && lines[start] == lines[at]) {
                changed[start++] = false;
                changed[at++] = true;
                ++gap;
                while (at < end && changed[at]) {
                    ++at;
                }
                if (otherGaps[gap]) {
                    facing = at;
                }
            }
        } while (length != at - start);
        while (facing < at) {
            changed[--start] = true;
            changed[--at] = false;
            --gap;
        }
    }
}

// The changes as runs, from which lines of each text are changed.
std::vector<LineChange> runsOf(const std::vector<bool>& oldChanged,
                               const std::vector<bool>& newChanged) {
    std::vector<LineChange> changes;
    std::size_t x = 0;
    std::size_t y = 0;
    while (x < oldChanged.size() || y < newChanged.size()) {
        const bool oldRun = x < oldChanged.size() && oldChanged[x];
        const bool newRun = y < newChanged.size() && newChanged[y];
        if (!oldRun && !newRun) {
            ++x;
            ++y;
            continue;
        }
        LineChange change{x, 0, y, 0};
        while (x < oldChanged.size() && oldChanged[x]) {
            ++x;
            ++change.oldCount;
        }
        while (y < newChanged.size() && newChanged[y]) {
            ++y;
            ++change.newCount;
        }
        changes.push_back(change);
    }
    return changes;
}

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
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

std::vector<LineChange> lineChanges(std::string_view oldText, std::string_view newText) {
    const NumberedTexts texts = numbered(textLines(oldText), textLines(newText));
    const SharedEnds ends = sharedEnds(texts);
    const std::vector<std::size_t> oldLines = ends.oldPart(texts.oldLines);
    const std::vector<std::size_t> newLines = ends.newPart(texts.newLines);
    const LinesInBoth oldInBoth = linesFoundIn(oldLines, newLines);
    const LinesInBoth newInBoth = linesFoundIn(newLines, oldLines);
    const ShortestEdit edit(oldInBoth.lines, newInBoth.lines);
    std::vector<bool> oldChanged = changedOf(oldInBoth, edit.oldChanged());
    std::vector<bool> newChanged = changedOf(newInBoth, edit.newChanged());
    slideRuns(oldLines, oldChanged, changedGaps(newChanged));
    slideRuns(newLines, newChanged, changedGaps(oldChanged));
    std::vector<LineChange> changes = runsOf(oldChanged, newChanged);
    for (LineChange& change : changes) {
        change.oldStart += ends.skipped;
        change.newStart += ends.skipped;
    }
    return changes;
}

std::string unifiedDiff(std::string_view oldText, std::string_view newText,
                        std::string_view oldName, std::string_view newName) {
    const std::vector<LineChange> changes = lineChanges(oldText, newText);
    if (changes.empty()) {
        return {};
    }
    const std::vector<std::string_view> oldLines = textLines(oldText);
    const std::vector<std::string_view> newLines = textLines(newText);
    std::string out = "--- " + std::string(oldName) + "\n+++ " + std::string(newName) + "\n";
    for (std::size_t first = 0; first < changes.size();) {
        // The changes that share a hunk: fewer than twice the context apart, plus one.
        std::size_t last = first;
        while (last + 1 < changes.size() &&
               changes[last + 1].oldStart - (changes[last].oldStart + changes[last].oldCount) <=
                   2 * diffContextLines) {
            ++last;
        }
        const LineChange& opening = changes[first];
        const LineChange& closing = changes[last];
        const std::size_t before = std::min(opening.oldStart, diffContextLines);
        const std::size_t oldEnd =
            std::min(closing.oldStart + closing.oldCount + diffContextLines, oldLines.size());
        const std::size_t oldStart = opening.oldStart - before;
        const std::size_t newStart = opening.newStart - before;
        const std::size_t after = oldEnd - (closing.oldStart + closing.oldCount);
        const std::size_t newEnd = closing.newStart + closing.newCount + after;
        out += "@@ -" + rangeText(oldStart, oldEnd - oldStart) + " +" +
               rangeText(newStart, newEnd - newStart) + " @@\n";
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
