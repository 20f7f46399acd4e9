#pragma once
// The unified diff of two texts whose changed lines the caller knows, as GNU `diff -u` prints
// it: lines are cut after each LF, so a CR before it stays part of its line and a line whose
// end changed from CR LF to LF is a changed line. `patch --binary` makes the new text of the
// old from it, byte for byte.

#include <cstddef>
#include <span>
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

// How many unchanged lines a unified diff shows around each change.
inline constexpr std::size_t diffContextLines = 3;

// The unified diff of the two texts with these changes (in order, apart from each other, and
// every other line the same in both), as `diff -u --label OLD --label NEW` prints it: the "---"
// and "+++" lines, then each hunk "@@ -a,b +c,d @@" with three lines of context, changes closer
// than seven lines in one hunk, and "\ No newline at end of file" after a last line that lacks
// its LF. Empty when there are no changes.
std::string unifiedDiff(std::string_view oldText, std::string_view newText,
                        std::span<const LineChange> changes, std::string_view oldName,
                        std::string_view newName);

} // namespace tolvane::text
