#pragma once
// Where each line of a text lies, cut as the plugin cuts a settings file into lines, so that a
// line can be replaced with every other byte left as it is.

#include <cstddef>
#include <optional>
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

// Where the bytes the plugin never reads begin: byte 0x1A, or the end.
std::size_t tailOf(std::string_view text);

// The lines of the text as lineSpans cuts it, one after another, keeping none: a walk over a
// large file that costs no memory for its lines.
class LineCursor {
  public:
    explicit LineCursor(std::string_view text) : read_(text.substr(0, tailOf(text))) {}

    // The next line; none after the last.
    std::optional<LineSpan> next() {
        if (done_) {
            return std::nullopt;
        }
        const std::size_t lineFeed = read_.find('\n', start_);
        if (lineFeed == std::string_view::npos) {
            done_ = true;
            return LineSpan{start_, read_.size() - start_, 0};
        }
        const bool crLf = lineFeed > start_ && read_[lineFeed - 1] == '\r';
        const std::size_t end = crLf ? lineFeed - 1 : lineFeed;
        const LineSpan span{start_, end - start_, crLf ? 2U : 1U};
        start_ = lineFeed + 1;
        return span;
    }

  private:
    std::string_view read_; // the text up to its tail
    std::size_t start_ = 0;
    bool done_ = false;
};

// Calls visit(span) for each line of the text as lineSpans cuts it, in order.
template <typename Visit>
void forEachLineSpan(std::string_view text, Visit&& visit) {
    LineCursor lines(text);
    while (const std::optional<LineSpan> span = lines.next()) {
        visit(*span);
    }
}

// The line's bytes, without its line end.
std::string_view lineOf(std::string_view text, const LineSpan& span);

// The line numbered `line` (1 for the first) as an editor shows it: the line's bytes, and on the
// line of the byte 0x1A that ends the text, the bytes after it up to the next line end too,
// which the plugin never reads. Empty for a line the spans do not have.
std::string_view shownLine(std::string_view text, const LineSpans& spans, std::size_t line);

// The line's end.
std::string_view lineEndOf(std::string_view text, const LineSpan& span);

// The lines of a text as shownLine gives them, found by one walk from the first line: for a
// caller that asks for lines in order, without the spans of every line.
class ShownLineWalk {
  public:
    explicit ShownLineWalk(std::string_view text);

    // The line numbered `line` (1 for the first; never lower than the one asked for before), or
    // none when the text has no such line.
    std::optional<std::string_view> at(std::size_t line);

  private:
    std::string_view text_;
    std::size_t tail_ = 0;
    std::size_t line_ = 1; // the line that begins at start_
    std::size_t start_ = 0;
    bool ended_ = false; // no line is left at start_
};

} // namespace tolvane::check
