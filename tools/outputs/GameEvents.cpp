#include "GameEvents.h"

#include "GameFunctions.h"
#include "NativeHashes.h"
#include "TextFormat.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace tolvane::outputs {

namespace {

const char* const rampHeld = "a ramp held the pass";
const char* const scriptHadEnded = "the script had ended";

struct KindName {
    GameEventKind kind;
    std::string_view brief;
};

constexpr std::array kindNames{
    KindName{GameEventKind::RevealPress, "press"},
    KindName{GameEventKind::MissionBegins, "mission begins"},
    KindName{GameEventKind::MissionEnds, "mission ends"},
    KindName{GameEventKind::RadarShown, "radar shown"},
    KindName{GameEventKind::RadarHidden, "radar hidden"},
    KindName{GameEventKind::TargetSet, "target set"},
    KindName{GameEventKind::TargetMoved, "target moved"},
    KindName{GameEventKind::TargetCleared, "target cleared"},
    KindName{GameEventKind::FaultStarts, "fault"},
    KindName{GameEventKind::FaultEnds, "fault ends"},
    KindName{GameEventKind::WindSet, "wind"},
};

// The list is indexed by the kind.
constexpr bool inKindOrder() {
    for (std::size_t index = 0; index < kindNames.size(); ++index) {
        if (kindNames[index].kind != static_cast<GameEventKind>(index)) {
            return false;
        }
    }
    return true;
}
static_assert(inKindOrder());

// Whether the gate stood the same in the world at `a` and at `b`.
bool sameGate(const sim::GameWorld& world, Gate gate, Millis a, Millis b) {
    switch (gate) {
    case Gate::Target:
        return world.target(a) == world.target(b);
    case Gate::Mission:
        return world.missionActive(a) == world.missionActive(b);
    case Gate::Radar:
        return world.radarVisible(a) == world.radarVisible(b);
    case Gate::None:
        return true;
    }
    return true;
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

// Whether the plugin's script had ended by `at`.
bool endedBy(const PluginActivity& activity, Millis at) {
    return activity.scriptEnd && activity.scriptEnd->at <= at;
}

bool activeAt(const PluginActivity& activity, Millis at) {
    return std::any_of(activity.active.begin(), activity.active.end(),
                       [at](const Period& span) { return span.contains(at); });
}

bool happenedAt(const PluginActivity& activity, EventKind kind, Millis at) {
    return std::any_of(
        activity.events.begin(), activity.events.end(),
        [kind, at](const Event& event) { return event.kind == kind && event.at == at; });
}

// The ramp whose pass is under way at `at` after it read the gates and polled the control: from
// just after its first step to the call that follows its last step's wait.
const RampSpan* rampHolding(const PluginActivity& activity, Millis at) {
    const auto ramp =
        std::find_if(activity.ramps.begin(), activity.ramps.end(), [at](const RampSpan& span) {
            return span.when.from < at && at <= span.when.to;
        });
    return ramp == activity.ramps.end() ? nullptr : &*ramp;
}

// The ramp whose pass read the gates last before `at`: the pass goes on to its frame's end after
// the ramp, and the next pass reads them in the frame after.
const RampSpan* rampBefore(const FrameClock& frames, const PluginActivity& activity, Millis at) {
    const auto ramp = std::find_if(
        activity.ramps.begin(), activity.ramps.end(), [&frames, at](const RampSpan& span) {
            return span.when.from < at && at <= frames.after(span.when.to);
        });
    return ramp == activity.ramps.end() ? nullptr : &*ramp;
}

// When the plugin read the gates around a game event: last before it, first at or after it.
struct Looks {
    std::optional<Millis> last;
    std::optional<Millis> next;
    const RampSpan* heldBy = nullptr; // the ramp that kept the next look back
};

// The start-up under way at `at`: when the script registered last by then began its first pass
// (the start-up reads the speed to return to, then goes straight on into it), if it ever did.
struct StartUp {
    bool underWay = false;
    std::optional<Millis> firstPass;
};

StartUp startUpAt(const PluginActivity& activity, Millis at) {
    StartUp startUp;
    for (const Event& event : activity.events) {
        if (event.at <= at && event.kind == EventKind::Attached) {
            startUp = {true, {}};
        } else if (event.kind == EventKind::StartSpeedRead && startUp.underWay &&
                   !startUp.firstPass) {
            startUp.firstPass = event.at;
            startUp.underWay = event.at > at;
        }
    }
    return startUp;
}

// The fault that makes reading the first gate fail at `at`, if any: that pass reads no gate.
const sim::GameFunctionFault* gateFault(const sim::GameWorld& world, Millis at) {
    const auto& faults = world.scenario().faults;
    const auto fault = std::find_if(faults.begin(), faults.end(), [at](const auto& planted) {
        return planted.hash == native_hash::isTargetPointSet && planted.when.contains(at);
    });
    return fault == faults.end() ? nullptr : &*fault;
}

// The last time before `at` that a pass read the gates, if it was after the start-up.
std::optional<Millis> lastLook(const sim::GameWorld& world, const FrameClock& frames,
                               const PluginActivity& activity, Millis at) {
    Millis before = at;
    while (before > 0) {
        if (const RampSpan* ramp = rampBefore(frames, activity, before)) {
            return ramp->when.from;
        }
        const Millis frame = frames.startOf(before - 1);
        const sim::GameFunctionFault* fault = gateFault(world, frame);
        if (fault == nullptr) {
            return startUpAt(activity, frame).underWay ? std::nullopt
                                                       : std::optional<Millis>(frame);
        }
        before = std::min(fault->when.from, frame);
    }
    return std::nullopt;
}

// A pass reads the gates each frame; not during a ramp, nor before the start-up's end, nor in a
// frame in which reading the first gate fails.
Looks looksAround(const sim::GameWorld& world, const FrameClock& frames,
                  const PluginActivity& activity, Millis at, Millis end) {
    Looks looks;
    const StartUp startUp = startUpAt(activity, at);
    Millis next = 0;
    if (startUp.underWay) {
        if (!startUp.firstPass) {
            return looks;
        }
        next = *startUp.firstPass;
    } else {
        looks.last = lastLook(world, frames, activity, at);
        looks.heldBy = rampBefore(frames, activity, at);
        next = looks.heldBy ? frames.after(looks.heldBy->when.to) : frames.firstFrom(at);
    }
    while (const sim::GameFunctionFault* fault = gateFault(world, next)) {
        next = frames.firstFrom(fault->when.to);
    }
    if (next < end) {
        looks.next = next;
    }
    return looks;
}

std::string pointText(const sim::Point& point) {
    return "(" + text::fixed(point.x, 1) + ", " + text::fixed(point.y, 1) + ")";
}

std::string atText(const GameEvent& event) {
    return event.what + " at " + text::seconds(event.at) + " s";
}

// The scenario's events before `end`, not yet judged, sorted by time.
std::vector<GameEvent> scenarioEvents(const sim::GameWorld& world, Millis end) {
    const sim::Scenario& scenario = world.scenario();
    std::vector<GameEvent> events;
    const auto add = [&events, end](Millis at, GameEventKind kind, std::string what) {
        if (at < end) {
            events.push_back({at, kind, std::move(what), Uptake::Seen, {}, {}, {}});
        }
    };
    for (const Millis at : scenario.revealHudPresses) {
        add(at, GameEventKind::RevealPress, "reveal-HUD press");
    }
    for (const Period& mission : scenario.missions) {
        add(mission.from, GameEventKind::MissionBegins, "mission begins");
        add(mission.to, GameEventKind::MissionEnds, "mission ends");
    }
    for (const Period& radar : scenario.radarVisible) {
        add(radar.from, GameEventKind::RadarShown, "radar shown");
        add(radar.to, GameEventKind::RadarHidden, "radar hidden");
    }
    for (const sim::TargetPlacement& target : scenario.targets) {
        if (target.set > 0 && world.target(target.set - 1).has_value()) {
            add(target.set, GameEventKind::TargetMoved,
                "target moved to " + pointText(target.point));
        } else {
            add(target.set, GameEventKind::TargetSet, "target set at " + pointText(target.point));
        }
        if (!target.clear) {
            continue;
        }
        // Cleared, an earlier placement still in force is the target again.
        if (const std::optional<sim::Point> back = world.target(*target.clear)) {
            add(*target.clear, GameEventKind::TargetMoved, "target moved to " + pointText(*back));
        } else {
            add(*target.clear, GameEventKind::TargetCleared, "target cleared");
        }
    }
    for (const sim::GameFunctionFault& fault : scenario.faults) {
        const std::string call = "game call " + sim::describeGameFunction(fault.hash);
        add(fault.when.from, GameEventKind::FaultStarts, call + " starts failing");
        add(fault.when.to, GameEventKind::FaultEnds, call + " works again");
    }
    // The game changes its wind on the first frame at or after the change's time.
    const FrameClock frames(scenario);
    for (const sim::WindChange& change : scenario.windChanges) {
        const Millis frame = frames.firstFrom(change.at);
        if (frame < end) {
            events.push_back({frame,
                              GameEventKind::WindSet,
                              "the game sets the wind speed to " + speedText(change.speed),
                              Uptake::Seen,
                              {},
                              {},
                              change.speed});
        }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const GameEvent& a, const GameEvent& b) { return a.at < b.at; });
    return events;
}

// What the judges of one run share.
struct Judging {
    const sim::GameWorld& world;
    const PluginActivity& activity;
    const FrameClock frames;
    const std::vector<GameEvent>& events;
    Millis end;
};

struct Judgement {
    Uptake uptake = Uptake::Seen;
    std::string why;
    std::optional<Millis> seenAt;
};

// A press counts on the first frame that starts at or after it, if a pass polls the control
// in that frame; an earlier press on the same frame makes it one press with that one. From the
// frame the script ended in on, a press no pass polled had no effect at all.
Judgement judgePress(const Judging& judging, std::size_t index) {
    const GameEvent& press = judging.events[index];
    const Millis frame = judging.frames.firstFrom(press.at);
    const PluginActivity& activity = judging.activity;
    const bool polled = happenedAt(activity, EventKind::RevealPressed, frame);
    if (!polled && endedBy(activity, frame)) {
        return {Uptake::Unseen, scriptHadEnded, {}};
    }
    for (std::size_t earlier = 0; earlier < index; ++earlier) {
        const GameEvent& other = judging.events[earlier];
        if (other.kind == GameEventKind::RevealPress &&
            judging.frames.firstFrom(other.at) == frame) {
            return {Uptake::Merged,
                    "one press with the one at " + text::seconds(other.at) +
                        " s, both on the frame at " + text::seconds(frame) + " s",
                    {}};
        }
    }
    if (polled) {
        return {};
    }
    if (!loaded(activity, press.at)) {
        return {Uptake::Lost, "the plugin was not loaded", {}};
    }
    if (rampHolding(activity, frame) != nullptr) {
        return {Uptake::Lost, rampHeld, {}};
    }
    if (!activeAt(activity, frame)) {
        return {
            Uptake::Lost, "the plugin was inactive, and polls the control only when active", {}};
    }
    return {Uptake::Lost, "no pass polled the control on its frame", {}};
}

// The first later event of the same gate at or before `to` that changed it from how this one
// left it: the change that overtook this one.
const GameEvent* overtaking(const Judging& judging, std::size_t index, Millis to) {
    const GameEvent& event = judging.events[index];
    const Gate gate = gateOf(event.kind);
    for (std::size_t other = index + 1; other < judging.events.size(); ++other) {
        const GameEvent& candidate = judging.events[other];
        if (candidate.at > to) {
            return nullptr;
        }
        if (candidate.at > event.at && gateOf(candidate.kind) == gate &&
            !sameGate(judging.world, gate, event.at, candidate.at)) {
            return &candidate;
        }
    }
    return nullptr;
}

// The last earlier event of the same gate after `from`: the change this one undid.
const GameEvent* undone(const Judging& judging, std::size_t index, Millis from) {
    const GameEvent& event = judging.events[index];
    for (std::size_t other = index; other-- > 0;) {
        const GameEvent& candidate = judging.events[other];
        if (candidate.at <= from) {
            return nullptr;
        }
        if (candidate.at < event.at && gateOf(candidate.kind) == gateOf(event.kind)) {
            return &candidate;
        }
    }
    return nullptr;
}

// A gate counts when the plugin next reads the gates: if no later change of the gate came
// first, and the plugin's last look did not already find the gate so.
Judgement judgeGate(const Judging& judging, std::size_t index) {
    const GameEvent& event = judging.events[index];
    const sim::GameWorld& world = judging.world;
    const PluginActivity& activity = judging.activity;
    if (!loaded(activity, event.at)) {
        return {Uptake::Unseen, "the plugin was not loaded", {}};
    }
    if (endedBy(activity, event.at)) {
        return {Uptake::Unseen, scriptHadEnded, {}};
    }
    const Looks looks = looksAround(world, judging.frames, activity, event.at, judging.end);
    if (activity.scriptEnd && (!looks.next || endedBy(activity, *looks.next))) {
        return {Uptake::Unseen,
                "the script ended at " + text::seconds(activity.scriptEnd->at) +
                    " s, before the plugin read the gates",
                {}};
    }
    if (!looks.next) {
        return {Uptake::Unseen, "no pass read the gates after it", {}};
    }
    if (const GameEvent* later = overtaking(judging, index, *looks.next)) {
        return {Uptake::Unseen, atText(*later) + ", before the plugin read the gates", {}};
    }
    const Gate gate = gateOf(event.kind);
    if (looks.last && sameGate(world, gate, *looks.last, event.at)) {
        const GameEvent* earlier = undone(judging, index, *looks.last);
        return {Uptake::Unseen,
                earlier ? "the plugin never saw the " + atText(*earlier)
                        : std::string("the plugin's last look found the gates so already"),
                {}};
    }
    if (looks.heldBy && event.at < looks.heldBy->when.to) {
        return {Uptake::Late, rampHeld, looks.heldBy->when.to};
    }
    const std::string reason = gateReason(world, *looks.next, Wording::Full);
    if (opensGates(event.kind) && !reason.empty() && !activeAt(activity, *looks.next)) {
        return {Uptake::Unseen, "the plugin stays inactive: " + reason, {}};
    }
    return {};
}

// A fault has an effect only if the plugin made the call while it failed.
Judgement judgeFault(const Judging& judging, std::size_t index) {
    const GameEvent& event = judging.events[index];
    const auto& faults = judging.world.scenario().faults;
    const auto planted = std::find_if(faults.begin(), faults.end(), [&event](const auto& fault) {
        return fault.when.from == event.at;
    });
    const bool failed = planted != faults.end() &&
                        std::any_of(judging.activity.events.begin(), judging.activity.events.end(),
                                    [&planted](const Event& reaction) {
                                        return reaction.kind == EventKind::CallFailed &&
                                               planted->when.contains(reaction.at);
                                    });
    if (!failed) {
        return {Uptake::Unseen, "the plugin made no such call while it failed", {}};
    }
    return {};
}

Judgement judge(const Judging& judging, std::size_t index) {
    const GameEvent& event = judging.events[index];
    if (event.kind == GameEventKind::RevealPress) {
        return judgePress(judging, index);
    }
    if (gateOf(event.kind) != Gate::None) {
        return judgeGate(judging, index);
    }
    if (!loaded(judging.activity, event.at)) {
        return {Uptake::Unseen, "the plugin was not loaded", {}};
    }
    if (endedBy(judging.activity, event.at)) {
        return {Uptake::Unseen, scriptHadEnded, {}};
    }
    if (event.kind == GameEventKind::FaultStarts) {
        return judgeFault(judging, index);
    }
    if (const RampSpan* ramp = rampHolding(judging.activity, event.at);
        ramp != nullptr && event.at < ramp->when.to) {
        // A ramp cut off never gave the pass back.
        if (ramp->cutOff) {
            return {Uptake::Unseen, "a ramp held the pass until it was cut off", {}};
        }
        return {Uptake::Late, rampHeld, ramp->when.to};
    }
    return {};
}

} // namespace

FrameClock::FrameClock(const sim::Scenario& scenario)
    : length_(std::max<Millis>(scenario.frameLength, 1)), changes_(scenario.frameChanges) {
    std::stable_sort(
        changes_.begin(), changes_.end(),
        [](const sim::FrameChange& a, const sim::FrameChange& b) { return a.at < b.at; });
}

FrameClock::Frame FrameClock::frameOf(Millis at) const {
    Frame frame{0, length_};
    std::size_t next = 0;
    at = std::max<Millis>(at, 0);
    while (true) {
        while (next < changes_.size() && changes_[next].at <= frame.start) {
            frame.length = std::max<Millis>(changes_[next++].length, 1);
        }
        // Frames of this length start until one starts at or after the next change.
        const Millis lengthEnds =
            next < changes_.size()
                ? frame.start + (changes_[next].at - frame.start + frame.length - 1) /
                                    frame.length * frame.length
                : std::numeric_limits<Millis>::max();
        if (at < lengthEnds) {
            frame.start += (at - frame.start) / frame.length * frame.length;
            return frame;
        }
        frame.start = lengthEnds;
    }
}

Millis FrameClock::startOf(Millis at) const {
    return frameOf(at).start;
}

Millis FrameClock::firstFrom(Millis at) const {
    const Frame frame = frameOf(at);
    return frame.start >= at ? frame.start : frame.start + frame.length;
}

Millis FrameClock::after(Millis at) const {
    const Frame frame = frameOf(at);
    return frame.start + frame.length;
}

std::vector<GameEvent> gameEvents(const sim::GameWorld& world, const PluginActivity& activity,
                                  Millis end) {
    std::vector<GameEvent> events = scenarioEvents(world, end);
    const Judging judging{world, activity, FrameClock(world.scenario()), events, end};
    std::vector<Judgement> judgements;
    judgements.reserve(events.size());
    for (std::size_t index = 0; index < events.size(); ++index) {
        judgements.push_back(judge(judging, index));
    }
    for (std::size_t index = 0; index < events.size(); ++index) {
        events[index].uptake = judgements[index].uptake;
        events[index].why = std::move(judgements[index].why);
        events[index].seenAt = judgements[index].seenAt;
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
    case Uptake::Merged:
        return event.what + ", merged: " + event.why;
    case Uptake::Unseen:
        return event.what + ", no effect: " + event.why;
    }
    return event.what;
}

Gate gateOf(GameEventKind kind) {
    switch (kind) {
    case GameEventKind::TargetSet:
    case GameEventKind::TargetMoved:
    case GameEventKind::TargetCleared:
        return Gate::Target;
    case GameEventKind::MissionBegins:
    case GameEventKind::MissionEnds:
        return Gate::Mission;
    case GameEventKind::RadarShown:
    case GameEventKind::RadarHidden:
        return Gate::Radar;
    default:
        return Gate::None;
    }
}

bool opensGates(GameEventKind kind) {
    return kind == GameEventKind::TargetSet || kind == GameEventKind::MissionEnds ||
           kind == GameEventKind::RadarHidden;
}

std::string_view briefName(GameEventKind kind) {
    return kindNames[static_cast<std::size_t>(kind)].brief;
}

std::string gateReason(const sim::GameWorld& world, Millis at, Wording wording) {
    const bool brief = wording == Wording::Brief;
    std::vector<std::string> reasons;
    if (!world.target(at)) {
        reasons.emplace_back(brief ? "no target" : "no target point");
    }
    if (world.missionActive(at)) {
        reasons.emplace_back(brief ? "mission" : "mission running");
    }
    if (world.radarVisible(at)) {
        reasons.emplace_back(brief ? "radar" : "radar shown");
    }
    return text::joined(reasons, ", ");
}

} // namespace tolvane::outputs
