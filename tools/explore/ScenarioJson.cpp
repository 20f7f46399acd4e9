/*
 * Turns a scenario into one indented JSON text. Small converters write the recurring pieces (a
 * time, a point, a span), and list applies one of them, or a lambda for a richer record, to a
 * whole vector. scenarioJson joins the results into a single object and prints it as its last
 * step. Keys come out in alphabetical order, not in the order written here, since json keeps its
 * objects sorted.
 */
#include "ScenarioJson.h"

#include "GameFunctions.h"

#include <nlohmann/json.hpp>

namespace tolvane::explore {

namespace {

using nlohmann::json;

// Milliseconds as seconds: the shortest decimal that reads back to the same millisecond.
json seconds(sim::Millis milliseconds) {
    // Dividing by 1000.0 gives the double nearest to the decimal, so 33 prints as 0.033;
    // multiplying by 0.001 could be off in the last digit.
    return static_cast<double>(milliseconds) / 1000.0;
}

json point(const sim::Point& at) {
    return json::array({at.x, at.y});
}

// Both inner pairs start with a string, which makes json read the braces as an object and not as
// an array of arrays.
json period(const sim::Period& span) {
    return {{"from", seconds(span.from)}, {"to", seconds(span.to)}};
}

template <typename Item, typename Write>
json list(const std::vector<Item>& items, Write write) {
    // Made an array from the start: a default json is null, and an empty vector has to come out as
    // [].
    json written = json::array();
    for (const Item& item : items) {
        written.push_back(write(item));
    }
    return written;
}

} // namespace

// A scenario without a settings file gets null and one with an empty file gets an empty string, so
// the two stay apart. Text that is not valid UTF-8 makes dump throw, after the whole object has
// been built.
std::string scenarioJson(const sim::Scenario& scenario) {
    json document = {
        {"duration", seconds(scenario.duration)},
        {"frameLength", seconds(scenario.frameLength)},
        {"windSpeed", static_cast<double>(scenario.windSpeed)},
        {"windDirection", static_cast<double>(scenario.windDirection)},
        {"player", scenario.player},
        {"route", list(scenario.route, point)},
        {"walkingSpeed", scenario.walkingSpeed},
        {"targets",
         list(scenario.targets,
              [](const sim::TargetPlacement& target) {
                  json written = {{"set", seconds(target.set)}, {"point", point(target.point)}};
                  // Without a clear time the key is absent, not null.
                  if (target.clear) {
                      written["clear"] = seconds(*target.clear);
                  }
                  return written;
              })},
        {"missions", list(scenario.missions, period)},
        {"radarVisible", list(scenario.radarVisible, period)},
        {"revealHudPresses", list(scenario.revealHudPresses, seconds)},
        {"keyEvents", list(scenario.keyEvents,
                           [](const sim::KeyEvent& event) {
                               return json{{"time", seconds(event.at)},
                                           {"key", event.key},
                                           {"repeats", event.repeats},
                                           {"scanCode", event.scanCode},
                                           {"isExtended", event.isExtended},
                                           {"isWithAlt", event.isWithAlt},
                                           {"wasDownBefore", event.wasDownBefore},
                                           {"isUpNow", event.isUpNow}};
                           })},
        {"settings", scenario.settingsFile ? json(*scenario.settingsFile) : json(nullptr)},
        {"faults", list(scenario.faults,
                        [](const sim::GameFunctionFault& fault) {
                            // The fault carries a hash while the JSON carries a name. The lookup
                            // can give null, so it is tested before the name is read.
                            const sim::GameFunction* function = sim::findGameFunction(fault.hash);
                            return json{{"from", seconds(fault.when.from)},
                                        {"to", seconds(fault.when.to)},
                                        {"native", function == nullptr ? "" : function->name},
                                        {"message", fault.message}};
                        })},
        {"windChanges", list(scenario.windChanges,
                             [](const sim::WindChange& change) {
                                 return json{{"time", seconds(change.at)},
                                             {"speed", static_cast<double>(change.speed)}};
                             })},
        {"frameChanges",
         list(scenario.frameChanges,
              [](const sim::FrameChange& change) {
                  return json{{"time", seconds(change.at)}, {"length", seconds(change.length)}};
              })},
        {"jumps", list(scenario.jumps, [](const sim::Jump& jump) {
             return json{{"time", seconds(jump.at)}, {"by", point(jump.by)}};
         })}};
    return document.dump(2) + "\n";
}

} // namespace tolvane::explore
