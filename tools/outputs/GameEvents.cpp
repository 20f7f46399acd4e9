#include "GameEvents.h"

#include "GameFunctions.h"
#include "TextFormat.h"
#include "Timeline.h"

#include <algorithm>
#include <cstddef>

namespace tolvane::simtool {

namespace {

// A press is polled on the first active pass at or after it; a pass that late is another's.
constexpr Millis pressReach = 1000;

const char* const rampHeld = "a ramp held the pass";

bool within(const Period& span, Millis at) {
    return span.from <= at && at < span.to;
}

// Whether the script was registered at `at`: the last attach or detach by then was an attach.
bool loaded(const PluginActivity& activity, Millis at) {
    bool registered = false;
    for (const Event& event : activity.events) {
        if (event.at > at) {
            break;
        }
        if (event.kind == EventKind::Attached || event.kind == EventKind::Detached) {
            registered = event.kind == EventKind::Attached;
        }
    }
    return registered;
}

bool activeAt(const PluginActivity& activity, Millis at) {
    return std::any_of(activity.active.begin(), activity.active.end(),
                       [at](const Period& span) { return within(span, at); });
}

const RampSpan* rampAt(const PluginActivity& activity, Millis at) {
    const auto ramp = std::find_if(activity.ramps.begin(), activity.ramps.end(),
                                   [at](const RampSpan& span) { return within(span.when, at); });
    return ramp == activity.ramps.end() ? nullptr : &*ramp;
}

std::string pointText(const sim::Point& point) {
    return "(" + text::fixed(point.x, 1) + ", " + text::fixed(point.y, 1) + ")";
}

// The scenario's events before `end`, not yet judged, sorted by time.
std::vector<GameEvent> scenarioEvents(const sim::GameWorld& world, Millis end) {
    const sim::Scenario& scenario = world.scenario();
    std::vector<GameEvent> events;
    const auto add = [&events, end](Millis at, std::string what) {
        if (at < end) {
            events.push_back({at, std::move(what), Uptake::Seen, {}, {}});
        }
    };
    for (const Millis at : scenario.revealHudPresses) {
        add(at, "reveal-HUD press");
    }
    for (const Period& mission : scenario.missions) {
        add(mission.from, "mission begins");
        add(mission.to, "mission ends");
    }
    for (const Period& radar : scenario.radarVisible) {
        add(radar.from, "radar shown");
        add(radar.to, "radar hidden");
    }
    for (const sim::TargetPlacement& target : scenario.targets) {
        const bool moved = target.set > 0 && world.target(target.set - 1).has_value();
        add(target.set, (moved ? "target moved to " : "target set at ") + pointText(target.point));
        if (target.clear && !world.target(*target.clear)) {
            add(*target.clear, "target cleared");
        }
    }
    for (const sim::GameFunctionFault& fault : scenario.faults) {
        add(fault.when.from,
            "game call " + sim::describeGameFunction(fault.hash) + " starts failing");
        add(fault.when.to, "game call " + sim::describeGameFunction(fault.hash) + " works again");
    }
    for (const sim::WindChange& change : scenario.windChanges) {
        add(change.at, "the game sets the wind to " + text::fixed(change.speed, 3));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const GameEvent& a, const GameEvent& b) { return a.at < b.at; });
    return events;
}

bool isPress(const GameEvent& event) {
    return event.what == "reveal-HUD press";
}

bool opensGates(const GameEvent& event) {
    return event.what.starts_with("target set") || event.what == "mission ends" ||
           event.what == "radar hidden";
}

bool isFaultStart(const GameEvent& event) {
    return event.what.ends_with("starts failing");
}

void judge(GameEvent& event, const sim::GameWorld& world, const PluginActivity& activity,
           std::vector<Millis>& pressesSeen) {
    const auto mark = [&event](Uptake uptake, std::string why) {
        event.uptake = uptake;
        event.why = std::move(why);
    };
    if (!loaded(activity, event.at)) {
        mark(isPress(event) ? Uptake::Lost : Uptake::Unseen, "the plugin was not loaded");
        return;
    }
    const RampSpan* ramp = rampAt(activity, event.at);
    if (isPress(event)) {
        const auto seen = std::find_if(pressesSeen.begin(), pressesSeen.end(), [&event](Millis at) {
            return at >= event.at && at < event.at + pressReach;
        });
        if (seen != pressesSeen.end()) {
            pressesSeen.erase(seen);
        } else if (ramp) {
            mark(Uptake::Lost, rampHeld);
        } else if (!activeAt(activity, event.at)) {
            mark(Uptake::Lost, "the plugin was inactive, and polls the control only when active");
        } else {
            mark(Uptake::Lost, "no pass polled the control on its frame");
        }
        return;
    }
    if (isFaultStart(event)) {
        const sim::GameFunctionFault& fault =
            *std::find_if(world.scenario().faults.begin(), world.scenario().faults.end(),
                          [&event](const sim::GameFunctionFault& planted) {
                              return planted.when.from == event.at;
                          });
        const bool failed = std::any_of(
            activity.events.begin(), activity.events.end(), [&fault](const Event& reaction) {
                return reaction.kind == EventKind::CallFailed && within(fault.when, reaction.at);
            });
        if (!failed) {
            mark(Uptake::Unseen, "the plugin made no such call while it failed");
        }
        return;
    }
    if (ramp) {
        event.seenAt = ramp->when.to;
        mark(Uptake::Late, rampHeld);
        return;
    }
    const std::string reason = gateReason(world, event.at, Wording::Full);
    if (opensGates(event) && !reason.empty() && !activeAt(activity, event.at)) {
        mark(Uptake::Unseen, "the plugin stays inactive: " + reason);
    }
}

} // namespace

std::vector<GameEvent> gameEvents(const sim::GameWorld& world, const PluginActivity& activity,
                                  Millis end) {
    std::vector<Millis> pressesSeen;
    for (const Event& event : activity.events) {
        if (event.kind == EventKind::RevealPressed) {
            pressesSeen.push_back(event.at);
        }
    }
    std::vector<GameEvent> events = scenarioEvents(world, end);
    for (GameEvent& event : events) {
        judge(event, world, activity, pressesSeen);
    }
    return events;
}

std::string gameEventText(const GameEvent& event) {
    switch (event.uptake) {
    case Uptake::Seen:
        return event.what;
    case Uptake::Late:
        return event.what + ", seen late at " + text::seconds(event.seenAt.value_or(event.at)) +
               " s: " + event.why;
    case Uptake::Lost:
        return event.what + ", lost: " + event.why;
    case Uptake::Unseen:
        return event.what + ", no effect: " + event.why;
    }
    return event.what;
}

} // namespace tolvane::simtool
