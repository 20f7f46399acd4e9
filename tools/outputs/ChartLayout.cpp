#include "ChartLayout.h"

#include "TextFormat.h"

#include <algorithm>
#include <cstddef>

namespace tolvane::outputs::chart {

namespace {

// Per character, in units of the font size: wider than the average letter and digit of
// DejaVu Sans, Helvetica and Arial, so that an estimate never falls short of the drawn text.
constexpr double characterWidth = 0.65;
// Above and below the baseline, in units of the font size.
constexpr double ascent = 0.9;
constexpr double descent = 0.25;

double characters(std::string_view text) {
    return static_cast<double>(text::characterCount(text));
}

} // namespace

bool overlaps(const Box& a, const Box& b) {
    // Strict: boxes that only touch leave each other alone, while a tick or a flat segment (a
    // box of no width or height) still crosses a box it runs through.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

Box widened(const Box& box, double by) {
    return {box.left - by, box.top, box.right + by, box.bottom};
}

Box textBox(double x, double y, std::string_view text, double fontSize, Anchor anchor) {
    const double w = characterWidth * fontSize * characters(text);
    const double left = anchor == Anchor::Start ? x : anchor == Anchor::Middle ? x - w / 2 : x - w;
    return {left, y - ascent * fontSize, left + w, y + descent * fontSize};
}

Box turnedTextBox(double x, double y, std::string_view text, double fontSize, Anchor anchor) {
    const Box flat = textBox(x, y, text, fontSize, anchor);
    // Turned about (x, y): an offset (dx, dy) from it becomes (dy, -dx).
    return {x + (flat.top - y), y - (flat.right - x), x + (flat.bottom - y), y - (flat.left - x)};
}

Box segmentBox(double x1, double y1, double x2, double y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

Box scriptEndMark(const Scale& scale, Millis at) {
    const double x = scale.x(at);
    return {x, speedTop, x, bandBottom};
}

bool crosses(const Points& line, const Box& box) {
    const auto firstAfter =
        std::lower_bound(line.begin(), line.end(), box.left,
                         [](const std::array<double, 2>& point, double x) { return point[0] < x; });
    // The segment that ends at the first point at or right of the box starts left of it.
    auto from = firstAfter == line.begin() ? firstAfter : firstAfter - 1;
    for (; from != line.end() && from + 1 != line.end() && (*from)[0] <= box.right; ++from) {
        const auto& [x1, y1] = *from;
        const auto& [x2, y2] = *(from + 1);
        if (overlaps(segmentBox(x1, y1, x2, y2), box)) {
            return true;
        }
    }
    return false;
}

bool LabelRoom::isFree(const Box& box) const {
    return std::none_of(taken_.begin(), taken_.end(),
                        [&box](const Box& taken) { return overlaps(taken, box); });
}

void LabelRoom::take(const Box& box) {
    taken_.push_back(box);
}

} // namespace tolvane::outputs::chart
