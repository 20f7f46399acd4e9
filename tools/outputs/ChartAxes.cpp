#include "ChartAxes.h"

#include "TextFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

namespace tolvane::outputs::chart {

namespace {

// The heading axis shows at least this many degrees: a line that moves by a degree or two
// stays a small step, not a cliff.
constexpr double leastHeadingSpan = 30.0;
constexpr double headingMargin = 5.0;
// Values spread over more than this many degrees are drawn on the whole circle.
constexpr double mostFittedSpan = 240.0;

// A step of the time axis that gives about eight to fifteen ticks.
Millis timeStep(Millis end) {
    constexpr std::array<Millis, 10> steps{1'000,  2'000,  5'000,   10'000,  15'000,
                                           30'000, 60'000, 120'000, 300'000, 600'000};
    for (const Millis step : steps) {
        if (end / step <= 15) {
            return step;
        }
    }
    return 3'600'000;
}

// The step between the speed axis's ticks: 5 up to 50, then the first of 10, 20, 50, 100, 200...
// that gives at most ten ticks, so that no speed a setting can hold makes countless ticks.
double speedStep(double highest) {
    if (highest <= 50.0) {
        return 5.0;
    }
    double step = 10.0;
    for (int digit = 0; highest / step > 10.0; digit = (digit + 1) % 3) {
        step *= digit == 1 ? 2.5 : 2.0; // 10 -> 20 -> 50 -> 100 -> ...
    }
    return step;
}

// The step between the heading axis's ticks: at most eight of them.
double headingStep(double span) {
    for (const double step : {5.0, 10.0, 15.0, 30.0, 45.0}) {
        if (span / step <= 8.0) {
            return step;
        }
    }
    return 90.0;
}

// The whole degree where the shortest arc holding every value begins: the one after the widest
// run of degrees that no value falls in; nullopt when every degree holds a value.
std::optional<double> arcStart(const std::vector<double>& headings) {
    std::array<bool, 360> held{};
    for (const double heading : headings) {
        held[static_cast<std::size_t>(onCircle(heading)) % 360] = true;
    }
    std::size_t widest = 0;
    std::size_t widestEnd = 0;
    std::size_t run = 0;
    // Twice round the circle, so that a gap across north is measured whole.
    for (std::size_t degree = 0; degree < 720; ++degree) {
        run = held[degree % 360] ? 0 : std::min<std::size_t>(run + 1, 360);
        if (run > widest) {
            widest = run;
            widestEnd = degree % 360;
        }
    }
    if (widest == 0) {
        return std::nullopt;
    }
    return static_cast<double>((widestEnd + 1) % 360);
}

// A vertical axis from `top` to `bottom`: ticks, labels and grid lines for the values from `low`
// to `high` every `step`, placed by `toY` and named by `name`, and the axis title on its side.
template <typename ToY, typename Name>
std::string verticalAxis(double top, double bottom, double low, double high, double step,
                         const ToY& toY, const Name& name, const std::string& title) {
    std::string svg = line(plotLeft, top, plotLeft, bottom, "stroke=\"#444\"");
    for (double value = low; value <= high + 1e-9; value += step) {
        const double y = toY(value);
        svg += line(plotLeft, y, plotRight, y, "stroke=\"#eee\"");
        svg += line(plotLeft - 5, y, plotLeft, y, "stroke=\"#444\"");
        svg += textElement(plotLeft - 8, y + 4, name(value), "text-anchor=\"end\"");
    }
    const double middle = (top + bottom) / 2.0;
    svg +=
        textElement(22, middle, title,
                    "text-anchor=\"middle\" transform=\"rotate(-90 22 " + number(middle) + ")\"");
    return svg;
}

} // namespace

double speedAxisMax(const std::vector<WindStep>& speeds, const run::ChartSettings& settings) {
    double highest = std::max<double>({settings.hintSpeed, settings.normalSpeed, 1.0});
    for (const WindStep& step : speeds) {
        highest = std::max<double>(highest, step.value);
    }
    const double step = speedStep(highest * 1.12);
    return std::ceil(highest * 1.12 / step) * step;
}

HeadingAxis fittedHeadingAxis(const std::vector<double>& headings) {
    const std::optional<double> start = arcStart(headings);
    if (headings.empty() || !start) {
        return {};
    }
    double lowest = 720.0;
    double highest = 0.0;
    for (const double heading : headings) {
        const double along = *start + onCircle(heading - *start);
        lowest = std::min(lowest, along);
        highest = std::max(highest, along);
    }
    if (highest - lowest > mostFittedSpan) {
        return {};
    }
    const double middle = (lowest + highest) / 2.0;
    const double half = std::max(leastHeadingSpan, highest - lowest + 2 * headingMargin) / 2.0;
    const double step = headingStep(2 * half);
    const double low = std::floor((middle - half) / step) * step;
    const double high = std::ceil((middle + half) / step) * step;
    const double turn = low < 0.0 ? 360.0 : 0.0;
    return {low + turn, high + turn, step};
}

double onCircle(double heading) {
    const double turned = std::fmod(heading, 360.0);
    return turned < 0.0 ? turned + 360.0 : turned;
}

double onHeadingAxis(const Scale& scale, double heading) {
    const double along = scale.headingMin + onCircle(heading - scale.headingMin);
    if (along <= scale.headingMax) {
        return along;
    }
    const double pastHigh = along - scale.headingMax;
    const double belowLow = scale.headingMin + 360.0 - along;
    return pastHigh <= belowLow ? scale.headingMax : scale.headingMin;
}

std::string timeAxis(const Scale& scale, double top, double bottom, bool labels) {
    std::string svg = line(plotLeft, bottom, plotRight, bottom, "stroke=\"#444\"");
    const Millis step = timeStep(scale.end);
    for (Millis at = 0; at <= scale.end; at += step) {
        const double x = scale.x(at);
        svg += line(x, top, x, bottom, "stroke=\"#eee\"");
        svg += line(x, bottom, x, bottom + 5, "stroke=\"#444\"");
        if (labels) {
            svg += textElement(x, bottom + 18, std::to_string(at / 1000), "text-anchor=\"middle\"");
        }
    }
    return svg;
}

std::string speedAxis(const Scale& scale) {
    return verticalAxis(
        speedTop, speedBottom, 0.0, scale.speedMax, speedStep(scale.speedMax),
        [&scale](double value) { return scale.speedY(value); },
        [](double value) { return text::fixed(value, 0); }, "wind speed");
}

std::string headingAxis(const Scale& scale) {
    // An axis across north names its degrees past 360 as the compass does.
    const bool acrossNorth = scale.headingMax > 360.0;
    return verticalAxis(
        headingTop, headingBottom, scale.headingMin, scale.headingMax, scale.headingStep,
        [&scale](double value) { return scale.headingY(value); },
        [acrossNorth](double value) {
            return text::fixed(acrossNorth && value >= 360.0 ? value - 360.0 : value, 0);
        },
        "heading (degrees)");
}

} // namespace tolvane::outputs::chart
