/*
 * Finds a line of a large text on demand from sparse start offsets, and compares two texts line by
 * line.
 */
#include "FileLines.h"

#include "LineSpans.h"

#include <algorithm>
#include <utility>

namespace tolvane::check {

namespace {

constexpr std::size_t stride = 256;

} // namespace

FileLines::FileLines(text::SharedText text) : text_(std::move(text)) {
    forEachLineSpan(text_, [&](const LineSpan& span) {
        if (count_ % stride == 0) {
            starts_.push_back(span.start);
        }
        ++count_;
    });
}

std::string_view FileLines::operator[](std::size_t index) const {
    const std::string_view all = text();
    const std::size_t tail = tailOf(all);
    std::size_t start = starts_[index / stride];
    for (std::size_t skipped = index % stride; skipped > 0; --skipped) {
        start = all.find('\n', start) + 1;
    }
    std::string_view line = all.substr(start, std::min(all.find('\n', start), tail) - start);
    // A CR at the tail has no LF after it and stays part of the line, as in LineCursor.
    if (line.ends_with('\r') && start + line.size() < tail) {
        line.remove_suffix(1); // the CR of a CR LF line end
    }
    return line;
}

bool operator==(const FileLines& lines, const FileLines& other) {
    const std::string_view text = lines.text();
    const std::string_view otherText = other.text();
    const LineSpans spans = lineSpans(text);
    const LineSpans otherSpans = lineSpans(otherText);
    // Spans of no text still hold one empty line, so without this a default object would equal one
    // made from empty text.
    if (lines.empty() || other.empty()) {
        return lines.size() == other.size();
    }
    return std::ranges::equal(
        spans.lines, otherSpans.lines, {}, [&](const LineSpan& span) { return lineOf(text, span); },
        [&](const LineSpan& span) { return lineOf(otherText, span); });
}

} // namespace tolvane::check
