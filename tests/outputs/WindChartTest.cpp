// The chart of a long run stays readable and small: hint labels keep below the legend and the
// lines keep a bounded number of points, while the chart of a short run shows everything.
#include "GameEvents.h"
#include "GameWorld.h"
#include "Scenario.h"
#include "SvgChart.h"
#include "TextCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <regex>
#include <string>
#include <vector>

using namespace tolvane::outputs;
using namespace tolvane::run;

namespace {

constexpr Millis eightHours = 8 * 3'600'000;

// Hints every 73 s, each ramping up to 70 and back to 15 in steps of 0.5 every 100 ms: what an
// evening with the default settings does.
PluginActivity busyEvening(Millis end) {
    PluginActivity activity;
    activity.startSpeed = 2.0f;
    activity.active.push_back({5'000, end});
    for (Millis start = 5'000; start + 40'000 < end; start += 73'000) {
        activity.hints.push_back({{start, start + 30'000}, HintCause::Automatic, 0});
        activity.ramps.push_back({{start, start + 11'000}, 15.0f, 70.0f, 110, RampGoal::Hint});
        activity.ramps.push_back(
            {{start + 25'000, start + 36'000}, 70.0f, 15.0f, 110, RampGoal::Normal});
        for (int step = 1; step <= 110; ++step) {
            activity.speeds.push_back(
                {start + 100 * step, 15.0f + 0.5f * static_cast<float>(step)});
        }
        for (int step = 1; step <= 110; ++step) {
            activity.speeds.push_back(
                {start + 25'000 + 100 * step, 70.0f - 0.5f * static_cast<float>(step)});
        }
    }
    return activity;
}

tolvane::sim::GameWorld worldOf(Millis duration) {
    tolvane::sim::Scenario scenario = tolvane::sim::defaultScenario();
    scenario.duration = duration;
    scenario.targets.front().clear.reset();
    return tolvane::sim::GameWorld(scenario);
}

const ChartSettings defaults{true, 15.0f, 70.0f, true};

// The y of every hint label: they stand above the speed panel, the lowest row at 104.
std::vector<double> hintLabelRows(const std::string& svg) {
    static const std::regex label(
        R"re(<text x="[0-9.]+" y="([0-9.]+)" font-size="11" fill="#8a4a12")re");
    std::vector<double> rows;
    for (std::sregex_iterator it(svg.begin(), svg.end(), label), end; it != end; ++it) {
        rows.push_back(std::stod((*it)[1]));
    }
    return rows;
}

TEST(WindChart, ALongRunKeepsItsHintLabelsBelowTheLegendAndItsSizeBounded) {
    const PluginActivity activity = busyEvening(eightHours);
    const tolvane::sim::GameWorld world = worldOf(eightHours);
    const std::string svg =
        windChart(activity, world, gameEvents(world, activity, eightHours), defaults, eightHours);
    const std::vector<double> rows = hintLabelRows(svg);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.size(), activity.hints.size());
    for (const double y : rows) {
        EXPECT_GE(y, 76.0); // three rows: 104, 90, 76; the legend stands at 52
    }
    EXPECT_LT(occurrences(svg, ">to speed "), activity.ramps.size() / 2);
    EXPECT_LT(svg.size(), 400'000u) << "the chart of eight hours is no longer small";
}

TEST(WindChart, ALongRunsSpeedLineStillReachesTheHintAndTheNormalSpeed) {
    const PluginActivity activity = busyEvening(eightHours);
    const tolvane::sim::GameWorld world = worldOf(eightHours);
    const std::string svg =
        windChart(activity, world, gameEvents(world, activity, eightHours), defaults, eightHours);
    const std::size_t line = svg.find("<polyline fill=\"none\" stroke=\"#1d3557\"");
    ASSERT_NE(line, std::string::npos);
    const std::string points = svg.substr(line, svg.find("/>", line) - line);
    EXPECT_LT(occurrences(points, ","), 4'100u);
    // 70 and 15 on a speed axis to 80: y 145.0 and 337.5.
    EXPECT_NE(points.find(",145.0 "), std::string::npos);
    EXPECT_NE(points.find(",337.5 "), std::string::npos);
}

TEST(WindChart, AShortRunLabelsEveryHintAndRamp) {
    const Millis tenMinutes = 600'000;
    const PluginActivity activity = busyEvening(tenMinutes);
    const tolvane::sim::GameWorld world = worldOf(tenMinutes);
    const std::string svg =
        windChart(activity, world, gameEvents(world, activity, tenMinutes), defaults, tenMinutes);
    EXPECT_EQ(hintLabelRows(svg).size(), activity.hints.size());
    EXPECT_EQ(occurrences(svg, ">to speed "), activity.ramps.size());
}

} // namespace

// The game's own events stand in a strip of their own, a lost one in red, a late one with a line
// to when the plugin saw it; a label that would cross the next tick stands left of its own.
TEST(WindChart, TheGamesEventsShowHowThePluginTookThem) {
    tolvane::sim::Scenario scenario;
    scenario.duration = 60'000;
    scenario.route = {{0.0, 0.0}};
    scenario.targets = {{0, std::nullopt, {300.0, 400.0}}};
    scenario.revealHudPresses = {8'000, 45'000};
    scenario.missions = {{9'000, 31'000}}; // begins in the ramp up, ends in the ramp down
    const tolvane::sim::GameWorld world(scenario);
    PluginActivity activity = busyEvening(60'000);
    activity.events.push_back({0, EventKind::Attached, "plugin attached"});
    activity.events.push_back({5'000, EventKind::StartSpeedRead, "start-up reads the speed"});
    // The press's frame: the first of 33 ms that starts at or after it.
    activity.events.push_back({45'012, EventKind::RevealPressed, "reveal-HUD control pressed"});
    const std::string svg =
        windChart(activity, world, gameEvents(world, activity, 60'000), defaults, 60'000);
    EXPECT_EQ(occurrences(svg, ">game events<"), 1u);
    EXPECT_EQ(occurrences(svg, ">target set<"), 1u);
    // At 8 s, during the ramp up: no room right of its tick before the mission's, so left of it.
    EXPECT_EQ(occurrences(svg, "text-anchor=\"end\" font-size=\"10\" fill=\"#c1121f\">press lost<"),
              1u);
    EXPECT_EQ(
        occurrences(svg, "y=\"444.0\" font-size=\"10\" fill=\"#e76f51\">mission begins late<"), 1u);
    EXPECT_EQ(occurrences(svg, ">mission ends late<"), 1u);
    EXPECT_EQ(occurrences(svg, ">press<"), 1u);                               // at 45 s, seen
    EXPECT_EQ(occurrences(svg, "stroke=\"#e76f51\" stroke-width=\"2\""), 2u); // the two late lines
}

namespace {

struct HeadingCase {
    const char* name;
    std::vector<tolvane::sim::Point> route;
    tolvane::sim::Point target;
    bool wholeCircle;
};

// The heading axis's tick values in order up the panel, turned past 360 where it crosses north.
std::vector<double> headingTicks(const std::string& svg) {
    static const std::regex tick(R"re(<text x="62.0" y="([0-9.]+)" text-anchor="end">([0-9]+)<)re");
    std::vector<double> ticks;
    for (std::sregex_iterator it(svg.begin(), svg.end(), tick), end; it != end; ++it) {
        const double y = std::stod((*it)[1]);
        if (y > 470.0 && y < 690.0) {
            const double value = std::stod((*it)[2]);
            ticks.push_back(!ticks.empty() && value < ticks.back() ? value + 360.0 : value);
        }
    }
    return ticks;
}

} // namespace

// The heading axis fits the true bearing of the run, crossing north when the bearing does, at
// least 30 degrees tall, and taller than the bearing's spread by at most a margin and a tick
// step each way; a bearing all round the circle keeps the whole circle.
TEST(WindChart, TheHeadingAxisFitsTheBearing) {
    const std::vector<HeadingCase> cases{
        {"across north", {{-150.0, 0.0}, {150.0, 0.0}}, {0.0, -500.0}, false},
        {"twenty degrees", {{100.0, 0.0}, {250.0, 0.0}}, {0.0, -300.0}, false},
        {"standing", {{0.0, 0.0}}, {300.0, 400.0}, false},
        {"round the target",
         {{100.0, 100.0}, {100.0, -100.0}, {-100.0, -100.0}, {-100.0, 100.0}, {100.0, 100.0}},
         {0.0, 0.0},
         true},
    };
    const Millis duration = 240'000;
    for (const HeadingCase& heading : cases) {
        tolvane::sim::Scenario scenario;
        scenario.duration = duration;
        scenario.route = heading.route;
        scenario.walkingSpeed = 4.0;
        scenario.targets = {{0, std::nullopt, heading.target}};
        const tolvane::sim::GameWorld world(scenario);
        const std::vector<double> ticks =
            headingTicks(windChart(PluginActivity{}, world, {}, defaults, duration));
        ASSERT_GE(ticks.size(), 3u) << heading.name;
        const double low = ticks.front();
        const double high = ticks.back();
        if (heading.wholeCircle) {
            EXPECT_EQ(low, 0.0);
            EXPECT_EQ(high, 360.0);
            continue;
        }
        // The bearing's samples, turned into the axis's range; their spread.
        double lowest = 720.0;
        double highest = 0.0;
        for (Millis at = 0; at <= duration; at += 500) {
            const double bearing = *world.trueBearing(at);
            const double along = bearing < low ? bearing + 360.0 : bearing;
            lowest = std::min(lowest, along);
            highest = std::max(highest, along);
        }
        EXPECT_GE(lowest, low) << heading.name;
        EXPECT_LE(highest, high) << heading.name;
        EXPECT_GE(high - low, 30.0) << heading.name;
        EXPECT_LE(high - low, std::max(30.0, highest - lowest) + 30.0) << heading.name;
    }
}
