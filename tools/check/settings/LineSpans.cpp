#include "LineSpans.h"

#include "LineText.h"

#include <algorithm>

namespace tolvane::check {

LineSpans lineSpans(std::string_view text) {
    LineSpans spans;
    spans.tail = std::min(text.find(endOfText), text.size());
    std::size_t start = 0;
    for (;;) {
        const std::size_t lineFeed = text.substr(0, spans.tail).find('\n', start);
        if (lineFeed == std::string_view::npos) {
            spans.lines.push_back({start, spans.tail - start, 0});
            return spans;
        }
        const bool crLf = lineFeed > start && text[lineFeed - 1] == '\r';
        const std::size_t end = crLf ? lineFeed - 1 : lineFeed;
        spans.lines.push_back({start, end - start, crLf ? 2U : 1U});
        start = lineFeed + 1;
    }
}

std::string_view lineOf(std::string_view text, const LineSpan& span) {
    return text.substr(span.start, span.length);
}

std::string_view lineEndOf(std::string_view text, const LineSpan& span) {
    return text.substr(span.start + span.length, span.endLength);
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
    std::size_t end = std::min(text.find('\n', spans.tail), text.size());
    if (end > spans.tail && end < text.size() && text[end - 1] == '\r') {
        --end;
    }
    return text.substr(span.start, end - span.start);
}

} // namespace tolvane::check
