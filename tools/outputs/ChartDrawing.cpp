#include "ChartDrawing.h"

#include "HtmlText.h"
#include "TextFormat.h"

#include <cmath>

namespace tolvane::outputs::chart {

namespace {

// A line with more points than this is drawn by columns of one unit, each keeping its first,
// lowest, highest and last point: a long run's line keeps its shape at a bounded size. Ten
// minutes of ramp steps every 100 ms make at most 12,000 points, drawn as they are.
constexpr std::size_t mostLinePoints = 16'000;

// The points as they are when there are few enough; otherwise, for each column of one unit of
// x, its first, lowest, highest and last point in their order along the line.
Points thinned(const Points& points) {
    if (points.size() <= mostLinePoints) {
        return points;
    }
    Points kept;
    std::size_t first = 0;
    while (first < points.size()) {
        const double column = std::floor(points[first][0]);
        std::size_t end = first;
        std::size_t lowest = first;
        std::size_t highest = first;
        for (; end < points.size() && std::floor(points[end][0]) == column; ++end) {
            lowest = points[end][1] < points[lowest][1] ? end : lowest;
            highest = points[end][1] > points[highest][1] ? end : highest;
        }
        for (const std::size_t index :
             {first, std::min(lowest, highest), std::max(lowest, highest), end - 1}) {
            if (kept.empty() || kept.back() != points[index]) {
                kept.push_back(points[index]);
            }
        }
        first = end;
    }
    return kept;
}

} // namespace

std::string number(double value) {
    return text::fixed(value, 1);
}

std::string textElement(double x, double y, const std::string& content, const std::string& extra) {
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\"" +
           (extra.empty() ? "" : " " + extra) + ">" + text::htmlText(content) + "</text>\n";
}

std::string rect(double x, double y, double w, double h, const std::string& style) {
    return "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" +
           number(std::max(w, 0.5)) + "\" height=\"" + number(h) + "\" " + style + "/>\n";
}

std::string line(double x1, double y1, double x2, double y2, const std::string& style) {
    return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
           "\" y2=\"" + number(y2) + "\" " + style + "/>\n";
}

std::string polyline(const Points& line, const std::string& style) {
    if (line.size() < 2) {
        return "";
    }
    std::string svg = "<polyline fill=\"none\" " + style + " points=\"";
    for (const auto& [x, y] : thinned(line)) {
        svg += number(x) + "," + number(y) + " ";
    }
    svg.back() = '"';
    return svg + "/>\n";
}

} // namespace tolvane::outputs::chart
