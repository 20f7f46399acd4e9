// The chart a real run writes keeps its labels readable however busy the run: no text runs into
// another, into a tick or line of the chart, out of its panel or off the page, and the labels
// left out for room are counted under the chart. The text boxes are estimated here from each
// text's font size and length, on the wide side of the fonts a browser picks, turned with the
// text where it is turned, and measured on the SVG as written, not on the chart's own layout.
#include "GameEvents.h"
#include "PluginActivity.h"
#include "RunFiles.h"
#include "ScenarioFile.h"
#include "ScratchDirectory.h"
#include "SimRun.h"
#include "TextCount.h"
#include "Timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace tolvane::outputs;
using namespace tolvane::run;

namespace {

// The shipped scenarios, and one of the tests' own that ends the script after the game's own
// wind changes and floods of events.
std::filesystem::path scenarioFile(const std::string& name) {
    const std::filesystem::path own = std::filesystem::path(TOLVANE_OUTPUTS_SCENARIOS) / name;
    return std::filesystem::exists(own) ? own : std::filesystem::path(TOLVANE_SIM_SCENARIOS) / name;
}

struct Area {
    double left, top, right, bottom;
};

bool overlap(const Area& a, const Area& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool within(const Area& inner, const Area& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// The attributes of a tag, name="value" each (no regex: a line's points run long).
std::map<std::string, std::string> attributes(const std::string& tag) {
    std::map<std::string, std::string> found;
    for (std::size_t equals = tag.find("=\""); equals != std::string::npos;
         equals = tag.find("=\"", equals + 1)) {
        const std::size_t nameStart = tag.rfind(' ', equals) + 1;
        const std::size_t valueEnd = tag.find('"', equals + 2);
        found[tag.substr(nameStart, equals - nameStart)] =
            tag.substr(equals + 2, valueEnd - equals - 2);
        equals = valueEnd;
    }
    return found;
}

// Each element `<name ...>` of the SVG: what stands between its name and `end`.
std::vector<std::string> elements(const std::string& svg, const std::string& name,
                                  const std::string& end) {
    std::vector<std::string> found;
    const std::string start = "<" + name + " ";
    for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at)) {
        const std::size_t stop = svg.find(end, at);
        found.push_back(svg.substr(at + start.size(), stop - at - start.size()));
        at = stop;
    }
    return found;
}

std::string unescaped(std::string text) {
    for (const auto& [entity, character] : {std::pair{"&lt;", "<"},
                                            {"&gt;", ">"},
                                            {"&quot;", "\""},
                                            {"&#39;", "'"},
                                            {"&amp;", "&"}}) {
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, std::string(entity).size(), character);
        }
    }
    return text;
}

struct Label {
    std::string text;
    Area area;
};

// A text's box: 0.65 of the font size per character (DejaVu Sans, the widest usual fallback,
// averages 0.55 and draws digits at 0.64), 0.9 above the baseline and 0.25 below it; a text
// turned by rotate(-90) about its anchor stands upright from it.
Label labelOf(const std::string& tag, const std::string& content) {
    const auto a = attributes(tag);
    const std::string text = unescaped(content);
    const double size = a.contains("font-size") ? std::stod(a.at("font-size")) : 12.0;
    const double x = std::stod(a.at("x"));
    const double y = std::stod(a.at("y"));
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    const double w = 0.65 * size * static_cast<double>(characters);
    const std::string anchor = a.contains("text-anchor") ? a.at("text-anchor") : "start";
    const double start = anchor == "middle" ? x - w / 2 : anchor == "end" ? x - w : x;
    Area area{start, y - 0.9 * size, start + w, y + 0.25 * size};
    if (a.contains("transform")) {
        EXPECT_EQ(a.at("transform").rfind("rotate(-90 ", 0), 0u) << a.at("transform");
        area = {x + (area.top - y), y - (area.right - x), x + (area.bottom - y),
                y - (area.left - x)};
    }
    return {text, area};
}

std::vector<Label> labels(const std::string& svg) {
    std::vector<Label> found;
    for (const std::string& element : elements(svg, "text", "</text>")) {
        const std::size_t close = element.find('>');
        found.push_back(labelOf(element.substr(0, close), element.substr(close + 1)));
    }
    return found;
}

// Every segment of the chart's lines and ticks, leaving out the grid (#eee) and the dashed
// levels of the settings, which text may cross on its white outline.
std::vector<Area> marks(const std::string& svg) {
    std::vector<Area> found;
    const auto segment = [&found](double x1, double y1, double x2, double y2) {
        found.push_back({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    };
    const auto drawn = [](const std::map<std::string, std::string>& a) {
        const bool level = a.contains("stroke-dasharray") && a.at("stroke") == "#888";
        return !level && !(a.contains("stroke") && a.at("stroke") == "#eee");
    };
    for (const std::string& element : elements(svg, "line", "/>")) {
        const auto a = attributes(element);
        if (drawn(a)) {
            segment(std::stod(a.at("x1")), std::stod(a.at("y1")), std::stod(a.at("x2")),
                    std::stod(a.at("y2")));
        }
    }
    for (const std::string& element : elements(svg, "polyline", "/>")) {
        const auto a = attributes(element);
        std::istringstream points(a.at("points"));
        std::vector<std::array<double, 2>> corners;
        double x = 0.0;
        double y = 0.0;
        char comma = 0;
        while (points >> x >> comma >> y) {
            corners.push_back({x, y});
        }
        for (std::size_t i = 1; drawn(a) && i < corners.size(); ++i) {
            segment(corners[i - 1][0], corners[i - 1][1], corners[i][0], corners[i][1]);
        }
    }
    return found;
}

// The SVG's own panels, read from its axis lines: speed from y 110 to 390, heading from 470 to
// 680, x from 70 to 1090.
const std::vector<Area> panels{{70, 110, 1090, 390}, {70, 470, 1090, 680}};

struct ChartOfRun {
    std::string svg;
    PluginActivity activity;
    std::size_t gameEvents = 0;
};

// The scenario run as tolvane-sim runs it, its files written and the chart read back from disk.
ChartOfRun runOf(const std::filesystem::path& scenario) {
    const ScratchDirectory scratch;
    const tolvane::sim::ScenarioReading reading = tolvane::run::readScenarioFile(scenario);
    EXPECT_TRUE(reading.errors.empty()) << scenario;
    const tolvane::sim::Scenario& loaded = reading.scenario;
    ActivityReader passes;
    RunPlan plan;
    plan.readers.push_back(&passes);
    const RunRecord record = runPlugin(loaded, plan, *linkedPlugin(), "run");
    PluginActivity activity = passes.finish(record.endedAt);
    const std::vector<GameEvent> game = gameEvents(*record.world, activity, record.end);
    writeRunFiles("run", buildTimeline(activity, *record.world, game, record.end), activity, game,
                  record);
    std::ifstream file("run/wind.svg", std::ios::binary);
    std::ostringstream svg;
    svg << file.rdbuf();
    return {svg.str(), std::move(activity), game.size()};
}

class ChartRoom : public ::testing::TestWithParam<const char*> {};

TEST_P(ChartRoom, NoLabelRunsIntoAnotherALineOrAnEdge) {
    const std::string svg = runOf(scenarioFile(GetParam())).svg;
    const std::vector<Label> texts = labels(svg);
    const std::vector<Area> lines = marks(svg);
    ASSERT_GT(texts.size(), 40u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Area& box = texts[i].area;
        EXPECT_TRUE(within(box, {0, 0, 1200, 740})) << texts[i].text << " leaves the page";
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(overlap(box, texts[j].area))
                << "'" << texts[i].text << "' runs into '" << texts[j].text << "'";
        }
        const auto crossed = std::find_if(lines.begin(), lines.end(),
                                          [&box](const Area& mark) { return overlap(mark, box); });
        EXPECT_EQ(crossed, lines.end())
            << "'" << texts[i].text << "' is crossed by the line from (" << crossed->left << ", "
            << crossed->top << ") to (" << crossed->right << ", " << crossed->bottom << ")";
        for (const Area& panel : panels) {
            const double middleX = (box.left + box.right) / 2;
            const double middleY = (box.top + box.bottom) / 2;
            if (middleX > panel.left && middleX < panel.right && middleY > panel.top &&
                middleY < panel.bottom) {
                EXPECT_TRUE(within(box, panel)) << "'" << texts[i].text << "' leaves its panel";
            }
        }
    }
}

// "3 of 13 hints" in the note under the chart: {3, 13}, or {0, 0} when the note has none.
std::array<std::size_t, 2> leftOut(const std::string& svg, const std::string& noun) {
    const std::regex said("([0-9]+) of ([0-9]+) " + noun + "s?[ ,<]");
    std::smatch found;
    if (!std::regex_search(svg, found, said)) {
        return {0, 0};
    }
    return {std::stoul(found[1]), std::stoul(found[2])};
}

// The note's counts against what the run did: each hint, ramp and game event is labelled or
// counted as left out, never both and never neither.
TEST_P(ChartRoom, EveryLabelLeftOutIsCounted) {
    const ChartOfRun run = runOf(scenarioFile(GetParam()));
    const auto shownOr = [](std::size_t shown, std::array<std::size_t, 2> said, std::size_t all) {
        EXPECT_EQ(shown + said[0], all);
        EXPECT_TRUE(said[1] == 0 || said[1] == all) << said[1] << " of " << all;
    };
    shownOr(occurrences(run.svg, "fill=\"#8a4a12\">"), leftOut(run.svg, "hint"),
            run.activity.hints.size());
    shownOr(occurrences(run.svg, "fill=\"#1b4965\""), leftOut(run.svg, "ramp"),
            run.activity.ramps.size());
    // A label of a run of events, "press lost, 3 times, until 52.3 s", stands for all of them.
    static const std::regex eventLabel(
        R"re(font-size="10" fill="#(555|e76f51|c1121f)">[^<]*?(, ([0-9]+) times, until [0-9.]+ s)?<)re");
    std::size_t eventLabels = 0;
    for (std::sregex_iterator it(run.svg.begin(), run.svg.end(), eventLabel), end; it != end;
         ++it) {
        eventLabels += (*it)[3].matched ? std::stoul((*it)[3]) : 1;
    }
    shownOr(eventLabels, leftOut(run.svg, "game event"), run.gameEvents);
}

INSTANTIATE_TEST_SUITE_P(ShippedScenarios, ChartRoom,
                         ::testing::Values("busy.json", "default.json", "mission-and-radar.json",
                                           "press-during-hint.json", "ride.json",
                                           "ends-in-a-flood.json"));

} // namespace
