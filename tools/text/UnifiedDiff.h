#pragma once
// What changed between two texts, line by line, and the unified diff that shows it as GNU
// `diff -u` does: lines are cut after each LF, so a CR before it stays part of its line and a
// line whose end changed from CR LF to LF is a changed line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::text {

// The lines of `text`, each with its LF; the last one without, when the text does not end in
// one. An empty text has no lines.
std::vector<std::string_view> textLines(std::string_view text);

// A run of lines of the old text replaced by a run of the new one (either run may be empty),
// counted from 0. Between two changes the lines are the same in both texts.
struct LineChange {
    std::size_t oldStart = 0;
    std::size_t oldCount = 0;
    std::size_t newStart = 0;
    std::size_t newCount = 0;

    bool operator==(const LineChange&) const = default;
};

// The fewest lines removed and added that turn `oldText` into `newText`, in order; where several
// choices take as few, runs of changes are slid to join each other and to face a change in the
// other text, as GNU diff does. (On long texts where some line recurs more than five times, GNU
// diff's shortcut for speed may choose another way, no shorter.) Empty when the texts are equal.
std::vector<LineChange> lineChanges(std::string_view oldText, std::string_view newText);

// How many unchanged lines a unified diff shows around each change.
inline constexpr std::size_t diffContextLines = 3;

// The unified diff of the two texts, as `diff -u --label OLD --label NEW` prints it: the "---"
// and "+++" lines, then each hunk "@@ -a,b +c,d @@" with three lines of context, changes closer
// than seven lines in one hunk, and "\ No newline at end of file" after a last line that lacks
// its LF. Empty when the texts are equal.
std::string unifiedDiff(std::string_view oldText, std::string_view newText,
                        std::string_view oldName, std::string_view newName);

} // namespace tolvane::text
