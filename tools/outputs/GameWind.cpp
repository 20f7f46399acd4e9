#include "GameWind.h"

#include "GameEvents.h"

#include <algorithm>
#include <iterator>

namespace tolvane::outputs {

namespace {

// The game's own speed changes that take effect before `end`, on the first frame that starts at
// or after each one's time, in the order the game applies them.
std::vector<WindStep> gameChanges(const sim::GameWorld& world, Millis end) {
    const FrameClock frames(world.scenario());
    std::vector<WindStep> changes;
    for (const sim::WindChange& change : world.scenario().windChanges) {
        const Millis frame = frames.firstFrom(change.at);
        if (frame < end) {
            changes.push_back({frame, change.speed, WindSource::Game});
        }
    }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const WindStep& a, const WindStep& b) { return a.at < b.at; });
    return changes;
}

std::vector<WindStep> pluginSets(const std::vector<ValueChange>& sets, Millis end) {
    std::vector<WindStep> steps;
    for (const ValueChange& set : sets) {
        if (set.at <= end) {
            steps.push_back({set.at, set.value, WindSource::Plugin});
        }
    }
    return steps;
}

} // namespace

GameWind gameWind(const PluginActivity& activity, const sim::GameWorld& world, Millis end) {
    const sim::Scenario& scenario = world.scenario();
    GameWind wind;
    const std::vector<WindStep> game = gameChanges(world, end);
    const std::vector<WindStep> plugin = pluginSets(activity.speeds, end);
    wind.speeds.push_back({0, scenario.windSpeed, WindSource::Game});
    // The game applies its change when the frame starts, before the plugin's calls in it.
    std::merge(game.begin(), game.end(), plugin.begin(), plugin.end(),
               std::back_inserter(wind.speeds),
               [](const WindStep& a, const WindStep& b) { return a.at < b.at; });
    wind.headings.push_back({0, scenario.windDirection, WindSource::Game});
    const std::vector<WindStep> headings = pluginSets(activity.headings, end);
    wind.headings.insert(wind.headings.end(), headings.begin(), headings.end());
    return wind;
}

} // namespace tolvane::outputs
