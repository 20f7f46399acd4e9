#pragma once
// The wind chart's page: where its panels stand, how time and values map onto them, and the SVG
// elements every part of the chart draws with.

#include "PluginActivity.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace tolvane::outputs::chart {

constexpr double width = 1200.0;
constexpr double height = 740.0;
constexpr double plotLeft = 70.0;
constexpr double plotRight = 1090.0;
constexpr double speedTop = 110.0;
constexpr double speedBottom = 390.0;
constexpr double bandTop = 402.0;
constexpr double bandBottom = 420.0;
constexpr double gameTop = 428.0;
constexpr double gameBottom = 446.0;
constexpr double headingTop = 470.0;
constexpr double headingBottom = 680.0;

constexpr const char* speedColour = "#1d3557";
constexpr const char* hintColour = "#f4a261";
constexpr const char* rampColour = "#8ecae6";
constexpr const char* activeColour = "#74c69d";
constexpr const char* inactiveColour = "#d9d9d9";
constexpr const char* scriptEndedColour = "#a3a3a3";
constexpr const char* scriptEndColour = "#6a040f";
constexpr const char* headingColour = "#d62828";
constexpr const char* bearingColour = "#222222";

// The jumps of the wind speed the game made itself, dashed over the speed line.
constexpr const char* gameChangeStyle =
    "stroke=\"#7b2cbf\" stroke-width=\"2\" stroke-dasharray=\"3 2\"";

// Maps virtual time and values onto the drawing. Headings are on an axis from `headingMin` to
// `headingMax` with a tick every `headingStep`; it runs past 360 when it crosses north.
struct Scale {
    Millis end = 1;
    double speedMax = 1.0;
    double headingMin = 0.0;
    double headingMax = 360.0;
    double headingStep = 90.0;

    double x(Millis at) const {
        return plotLeft + (plotRight - plotLeft) * static_cast<double>(at) /
                              static_cast<double>(std::max<Millis>(end, 1));
    }
    double speedY(double speed) const {
        return speedBottom - (speedBottom - speedTop) * std::clamp(speed / speedMax, 0.0, 1.05);
    }
    double headingY(double heading) const {
        return headingBottom -
               (headingBottom - headingTop) * (heading - headingMin) / (headingMax - headingMin);
    }
};

// Points (x, y) along a line, in the order it is drawn.
using Points = std::vector<std::array<double, 2>>;

std::string number(double value);
std::string textElement(double x, double y, const std::string& content,
                        const std::string& extra = "");
std::string rect(double x, double y, double w, double h, const std::string& style);
std::string line(double x1, double y1, double x2, double y2, const std::string& style);
// A line through the points, drawn by columns when it has very many (see the .cpp).
std::string polyline(const Points& line, const std::string& style);

} // namespace tolvane::outputs::chart
