/*
 * Cuts a text into lines at its line feeds, up to the first end byte, and gives back views into
 * that text, which must outlive them. The spans and the walk share the same tail, so both number
 * lines alike. Only the last line is shown past the tail.
 */
#include "LineSpans.h"

#include "LineText.h"

#include <algorithm>

namespace tolvane::check {

std::size_t tailOf(std::string_view text) {
    // Without an end byte find gives npos, the largest size, so the minimum is the text's size.
    return std::min(text.find(endOfText), text.size());
}

LineSpans lineSpans(std::string_view text) {
    LineSpans spans;
    spans.tail = tailOf(text);
    forEachLineSpan(text, [&](const LineSpan& span) { spans.lines.push_back(span); });
    return spans;
}

std::string_view lineOf(std::string_view text, const LineSpan& span) {
    return text.substr(span.start, span.length);
}

std::string_view lineEndOf(std::string_view text, const LineSpan& span) {
    return text.substr(span.start + span.length, span.endLength);
}

ShownLineWalk::ShownLineWalk(std::string_view text) : text_(text), tail_(tailOf(text)) {}

std::optional<std::string_view> ShownLineWalk::at(std::size_t line) {
    const std::string_view read = text_.substr(0, tail_);
    while (!ended_ && line_ < line) {
        const std::size_t lineFeed = read.find('\n', start_);
        if (lineFeed == std::string_view::npos) {
            ended_ = true;
        } else {
            start_ = lineFeed + 1;
            ++line_;
        }
    }
    // The walk never goes back, so a line before the current one gives none as well.
    if (ended_ || line == 0 || line_ != line) {
        return std::nullopt;
    }
    const std::size_t lineFeed = read.find('\n', start_);
    if (lineFeed != std::string_view::npos) {
        const bool crLf = lineFeed > start_ && read[lineFeed - 1] == '\r';
        return text_.substr(start_, (crLf ? lineFeed - 1 : lineFeed) - start_);
    }
    // The last line: on it an editor shows the bytes after 0x1A too, up to their line end.
    LineSpans last;
    // A single span is enough: as the only line it is also the last, which makes shownLine add the
    // bytes after the tail.
    last.tail = tail_;
    last.lines.push_back({start_, tail_ - start_, 0});
    return shownLine(text_, last, 1);
}

std::string_view shownLine(std::string_view text, const LineSpans& spans, std::size_t line) {
    if (line == 0 || line > spans.lines.size()) {
        return {};
    }
    const LineSpan& span = spans.lines[line - 1];
    const bool ends = line == spans.lines.size() && spans.tail < text.size();
    if (!ends) {
        return lineOf(text, span);
    }
    // For "a=1", byte 0x1A, "b", CR LF the tail is 3 and the LF is at 6; end steps back to 5,
    // leaving out the CR. A CR with no LF after it is kept.
    std::size_t end = std::min(text.find('\n', spans.tail), text.size());
    if (end > spans.tail && end < text.size() && text[end - 1] == '\r') {
        --end;
    }
    return text.substr(span.start, end - span.start);
}

} // namespace tolvane::check
