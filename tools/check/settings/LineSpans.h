#pragma once
// Where each line of a text lies, cut as the plugin cuts a settings file into lines, so that a
// line can be replaced with every other byte left as it is.

#include <cstddef>
#include <string_view>
#include <vector>

namespace tolvane::check {

struct LineSpan {
    std::size_t start = 0;     // the line's first byte
    std::size_t length = 0;    // the line's bytes, as the plugin reads them
    std::size_t endLength = 0; // its line end after them: 2 for CR LF, 1 for LF, 0 for none
};

struct LineSpans {
    std::vector<LineSpan> lines; // as many, and the same bytes, as splitTextLines gives
    std::size_t tail = 0; // where the bytes the plugin never reads begin: byte 0x1A, or the end
};

// The lines of the text as splitTextLines cuts it: at each LF, a CR before it belonging to the
// line end; the text ends at the first byte 0x1A.
LineSpans lineSpans(std::string_view text);

// The line's bytes, without its line end.
std::string_view lineOf(std::string_view text, const LineSpan& span);

// The line numbered `line` (1 for the first) as an editor shows it: the line's bytes, and on the
// line of the byte 0x1A that ends the text, the bytes after it up to the next line end too,
// which the plugin never reads. Empty for a line the spans do not have.
std::string_view shownLine(std::string_view text, const LineSpans& spans, std::size_t line);

// The line's end.
std::string_view lineEndOf(std::string_view text, const LineSpan& span);

} // namespace tolvane::check
