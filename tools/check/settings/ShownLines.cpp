#include "ShownLines.h"

#include "LineSpans.h"
#include "SettingsLine.h"

#include <algorithm>

namespace tolvane::check {

bool endsLinesWithCarriageReturns(std::string_view bytes) {
    const std::size_t lineFeeds = static_cast<std::size_t>(std::ranges::count(bytes, '\n'));
    std::size_t lone = 0;
    // From one carriage return to the next: a file without them is looked through once.
    for (std::size_t at = bytes.find('\r'); at != std::string_view::npos;
         at = bytes.find('\r', at + 1)) {
        lone += at + 1 == bytes.size() || bytes[at + 1] != '\n' ? 1 : 0;
    }
    return lone > 0 && lone > lineFeeds;
}

bool breaksAtCarriageReturns(std::string_view line, bool fileEndsLinesSo) {
    if (line.find('\r') == std::string_view::npos) {
        return false;
    }
    return fileEndsLinesSo || readSettingsLine(line).effect != SettingsLineReading::Effect::None;
}

namespace {

// Calls visit(start) with the number each line begins on (shownLineStartsAt), in order, and that
// of the line after the last; keeps none.
template <typename Visit>
void forEachShownLineStart(std::string_view text, Visit&& visit) {
    const bool fileEndsLinesSo = endsLinesWithCarriageReturns(text);
    std::size_t next = 1;
    forEachLineSpan(text, [&](const LineSpan& span) {
        visit(next);
        const std::string_view line = lineOf(text, span);
        next += 1 + (breaksAtCarriageReturns(line, fileEndsLinesSo)
                         ? static_cast<std::size_t>(std::ranges::count(line, '\r'))
                         : 0);
    });
    visit(next);
}

} // namespace

std::map<std::size_t, std::size_t> shownLineStartsAt(std::string_view text,
                                                     const std::set<std::size_t>& indices) {
    std::map<std::size_t, std::size_t> starts;
    std::size_t index = 0;
    forEachShownLineStart(text, [&](std::size_t start) {
        if (indices.contains(index)) {
            starts.emplace(index, start);
        }
        ++index;
    });
    return starts;
}

std::size_t shownLineOfByte(std::string_view text, std::size_t offset) {
    const bool fileEndsLinesSo = endsLinesWithCarriageReturns(text);
    const LineSpans spans = lineSpans(text);
    std::size_t next = 1;
    for (const LineSpan& span : spans.lines) {
        const std::string_view line = lineOf(text, span);
        const bool breaks = breaksAtCarriageReturns(line, fileEndsLinesSo);
        if (offset < span.start + span.length + span.endLength) {
            const std::size_t before = std::min(offset, span.start + span.length) - span.start;
            return next +
                   (breaks
                        ? static_cast<std::size_t>(std::ranges::count(line.substr(0, before), '\r'))
                        : 0);
        }
        next += 1 + (breaks ? static_cast<std::size_t>(std::ranges::count(line, '\r')) : 0);
    }
    // After byte 0x1A, which ends the last line the plugin reads: each line feed begins another.
    const std::size_t last = next > 1 ? next - 1 : 1;
    if (offset <= spans.tail || spans.tail >= text.size()) {
        return last;
    }
    return last + static_cast<std::size_t>(
                      std::ranges::count(text.substr(spans.tail, offset - spans.tail), '\n'));
}

} // namespace tolvane::check
