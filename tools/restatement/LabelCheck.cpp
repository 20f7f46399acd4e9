#include "LabelCheck.h"

#include "GameWorld.h"
#include "NativeHashes.h"
#include "PluginRules.h"
#include "TextFormat.h"

#include <algorithm>
#include <bit>
#include <string>
#include <string_view>

namespace tolvane::restatement {

namespace {

using outputs::GameEvent;
using outputs::GameEventKind;
using outputs::Gate;
using outputs::Uptake;
using sim::CallRecord;
using sim::HookCallKind;
using sim::Millis;
namespace h = native_hash;

// The reason a label must give for any game event after the script's end.
constexpr std::string_view scriptHadEnded = "the script had ended";

bool answeredTrue(const CallRecord& entry) {
    return static_cast<std::uint32_t>(entry.served[0]) != 0;
}

std::uint64_t low(std::uint64_t word) {
    return static_cast<std::uint32_t>(word);
}

// A coordinate as the game answers it: a number of single precision in the low half of a word.
std::uint64_t floatBits(double value) {
    return std::bit_cast<std::uint32_t>(static_cast<float>(value));
}

// The moments at which the scenario changes a gate, in time order, each once.
std::vector<GateFacts> gateMoments(const sim::Scenario& scenario) {
    std::vector<Millis> times;
    for (const sim::Period& mission : scenario.missions) {
        times.insert(times.end(), {mission.from, mission.to});
    }
    for (const sim::Period& radar : scenario.radarVisible) {
        times.insert(times.end(), {radar.from, radar.to});
    }
    for (const sim::TargetPlacement& target : scenario.targets) {
        times.push_back(target.set);
        if (target.clear) {
            times.push_back(*target.clear);
        }
    }
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    const sim::GameWorld world(scenario);
    std::vector<GateFacts> moments;
    for (const Millis at : times) {
        GateRead gates;
        gates.at = at;
        const std::optional<sim::Point> target = world.target(at);
        gates.targetSet = target.has_value();
        if (target) {
            gates.targetPoint = std::array{floatBits(target->x), floatBits(target->y)};
        }
        gates.missionActive = world.missionActive(at);
        gates.radarHidden = !world.radarVisible(at);
        moments.push_back({at, gates, false, {}, {}});
    }
    return moments;
}

std::vector<PressFacts> pressFacts(const sim::Scenario& scenario) {
    std::vector<Millis> times = scenario.revealHudPresses;
    std::stable_sort(times.begin(), times.end());
    const outputs::FrameClock frames(scenario);
    std::vector<PressFacts> presses;
    for (const Millis at : times) {
        presses.push_back({at, frames.firstFrom(at), false, false});
    }
    return presses;
}

enum class Match { Same, Differs, Unknown };

template <typename Value>
Match match(const std::optional<Value>& read, const std::optional<Value>& world) {
    if (!read || !world) {
        return Match::Unknown;
    }
    return *read == *world ? Match::Same : Match::Differs;
}

// Whether a read found the gate as the scenario has it from the moment on.
Match readMatches(Gate gate, const std::optional<GateRead>& read, const GateRead& world) {
    if (!read) {
        return Match::Unknown;
    }
    switch (gate) {
    case Gate::Target: {
        const Match set = match(read->targetSet, world.targetSet);
        if (set != Match::Same || !*world.targetSet) {
            return set;
        }
        return match(read->targetPoint, world.targetPoint);
    }
    case Gate::Mission:
        return match(read->missionActive, world.missionActive);
    case Gate::Radar:
        return match(read->radarHidden, world.radarHidden);
    case Gate::None:
        return Match::Unknown;
    }
    return Match::Unknown;
}

std::string seconds(Millis at) {
    return text::seconds(at) + " s";
}

// What the facts say against a gate change's label, or "" when they bear it out. The plugin
// took the change when the read after it found the gate as the change left it and the read
// before it had not; a change overtaken by another of the same gate before that read may have
// had no effect even so.
std::string gateProblem(const GameEvent& event, const GateFacts& facts, bool overtaken) {
    const Gate gate = outputs::gateOf(event.kind);
    const Match after = readMatches(gate, facts.first, facts.world);
    const Match before = readMatches(gate, facts.last, facts.world);
    const std::string read =
        facts.first ? "the first gate read after it, at " + seconds(facts.first->at) : "";
    switch (event.uptake) {
    case Uptake::Seen:
    case Uptake::Late:
        if (!facts.first) {
            return "no pass read the gates after it";
        }
        if (after == Match::Differs) {
            return read + ", found the gate otherwise";
        }
        if (before == Match::Same) {
            return "the gate read before it, at " + seconds(facts.last->at) +
                   ", found the gate so already";
        }
        if (event.uptake == Uptake::Seen && facts.held) {
            return "a ramp step held the pass: " + read;
        }
        if (event.uptake == Uptake::Late && !facts.held) {
            return "no ramp step held the pass: " + read;
        }
        if (event.uptake == Uptake::Late &&
            (!event.seenAt || *event.seenAt < event.at || *event.seenAt > facts.first->at)) {
            return read + ", not after the ramp it names";
        }
        return "";
    case Uptake::Unseen:
        // A change that opens a gate has no effect while another holds the plugin off.
        if (facts.first && after == Match::Same && before == Match::Differs && !overtaken &&
            (facts.first->active || !outputs::opensGates(event.kind))) {
            return read + ", found it changed" + (facts.first->active ? " on an active pass" : "");
        }
        return "";
    case Uptake::Lost:
    case Uptake::Merged:
        return "only a press can be lost or merged";
    }
    return "";
}

// What the facts say against a press's label, or "" when they bear it out.
std::string pressProblem(const GameEvent& event, const PressFacts& facts,
                         const PressFacts* before) {
    const bool sameFrame = before != nullptr && before->frame == facts.frame;
    const std::string frame = "its frame at " + seconds(facts.frame);
    if (event.uptake == Uptake::Merged) {
        return sameFrame ? "" : "no earlier press fell on " + frame;
    }
    if (sameFrame) {
        return "the press at " + seconds(before->at) + " fell on " + frame + " too";
    }
    switch (event.uptake) {
    case Uptake::Seen:
        return facts.polled && facts.pressed ? ""
                                             : "no pass polled the control and found it "
                                               "pressed on " +
                                                   frame;
    case Uptake::Lost:
        return facts.polled ? "a pass polled the control on " + frame : "";
    default:
        return "a press is seen, lost or merged, and of no effect only after the script's end";
    }
}

// Whether the scenario changed the gate again, from how the event left it, after the event and
// no later than the first read after it.
bool overtaken(const std::vector<GateFacts>& gates, const GameEvent& event,
               const GateFacts& facts) {
    const Gate gate = outputs::gateOf(event.kind);
    return facts.first && std::any_of(gates.begin(), gates.end(), [&](const GateFacts& later) {
               return later.at > event.at && later.at <= facts.first->at &&
                      readMatches(gate, later.world, facts.world) == Match::Differs;
           });
}

// What the script's end says against a label, or "" when it bears it out: an event after the end
// had no effect for that reason, and no other event had it for that reason.
std::string endProblem(const GameEvent& event, bool afterEnd, std::optional<Millis> scriptEnd) {
    const bool saysEnded = event.uptake == Uptake::Unseen && event.why == scriptHadEnded;
    if (afterEnd) {
        return saysEnded
                   ? ""
                   : "the script ended at " + seconds(*scriptEnd) +
                         " before it: expected \"no effect: " + std::string(scriptHadEnded) + "\"";
    }
    if (!saysEnded) {
        return "";
    }
    return scriptEnd ? "the script ended only at " + seconds(*scriptEnd)
                     : std::string("the script never ended");
}

// What the facts say against a gate change's label, or "" when they bear it out or the event
// changes no gate.
std::string gateChangeProblem(const GameEvent& event, const std::vector<GateFacts>& gates) {
    if (outputs::gateOf(event.kind) == Gate::None) {
        return "";
    }
    const auto facts = std::find_if(gates.begin(), gates.end(),
                                    [&event](const GateFacts& at) { return at.at == event.at; });
    return facts == gates.end() ? "the scenario changes no gate then"
                                : gateProblem(event, *facts, overtaken(gates, event, *facts));
}

Violation labelViolation(const GameEvent& event, const std::string& problem) {
    return Violation{PropertyName::TimelineLabels, event.at,
                     "\"" + outputs::gameEventText(event) + "\" at " + seconds(event.at) + ": " +
                         problem};
}

} // namespace

GameEventFacts::GameEventFacts(const sim::Scenario& scenario)
    : presses_(pressFacts(scenario)), gates_(gateMoments(scenario)), end_(scenario) {}

void GameEventFacts::enterPhase(run::RunPhase phase) {
    end_.enterPhase(phase);
}

// Takes in the gate moments before `upTo` (or at it, when `inclusive`); those at or after
// `heldFrom` a ramp step's wait kept from the gates.
void GameEventFacts::admit(Millis upTo, bool inclusive, std::optional<Millis> heldFrom) {
    while (admitted_ < gates_.size() &&
           (gates_[admitted_].at < upTo || (inclusive && gates_[admitted_].at == upTo))) {
        gates_[admitted_].held = heldFrom && gates_[admitted_].at >= *heldFrom;
        ++admitted_;
    }
}

// The read under way is over: the moments waiting for it have it as their first.
void GameEventFacts::closeRead() {
    for (; attached_ < tracker_; ++attached_) {
        gates_[attached_].last = lastRead_;
        gates_[attached_].first = read_;
    }
    if (read_) {
        lastRead_ = read_;
    }
    read_.reset();
}

void GameEventFacts::read(const CallRecord& entry) {
    end_.read(entry);
    // The call that follows a ramp step's wait: the moments during the wait were held off.
    if (rampWaitAt_) {
        admit(entry.at, false, rampWaitAt_);
        rampWaitAt_.reset();
    }
    if (entry.kind == HookCallKind::ScriptWait) {
        admit(entry.at, false, std::nullopt);
        if (entry.value == rampWait) {
            rampWaitAt_ = entry.at;
        }
        return;
    }
    if (entry.kind != HookCallKind::GameCall || !entry.failure.empty()) {
        return;
    }
    if (entry.value == h::isTargetPointSet) {
        admit(entry.at, true, std::nullopt);
        closeRead();
        read_ = GateRead{};
        read_->at = entry.at;
        read_->targetSet = answeredTrue(entry);
        tracker_ = admitted_;
        return;
    }
    admit(entry.at, false, std::nullopt);
    readGate(entry);
}

void GameEventFacts::readGate(const CallRecord& entry) {
    if (entry.value == h::isControlJustPressed) {
        while (nextPress_ < presses_.size() && presses_[nextPress_].frame < entry.at) {
            ++nextPress_;
        }
        for (std::size_t index = nextPress_;
             index < presses_.size() && presses_[index].frame == entry.at; ++index) {
            presses_[index].polled = true;
            presses_[index].pressed = answeredTrue(entry);
        }
        return;
    }
    if (!read_) {
        return;
    }
    switch (entry.value) {
    case h::isMissionActive:
        read_->missionActive = answeredTrue(entry);
        return;
    case h::isRadarHidden:
        read_->radarHidden = answeredTrue(entry);
        return;
    case h::getTargetPoint:
        read_->targetPoint = std::array{low(entry.served[0]), low(entry.served[1])};
        return;
    case h::readTimerA:
        read_->active = true;
        return;
    default:
        return;
    }
}

std::vector<PressFacts> GameEventFacts::presses() const {
    return presses_;
}

std::optional<Millis> GameEventFacts::scriptEnd(Millis unloadAt) const {
    return end_.endedAt(unloadAt);
}

std::vector<GateFacts> GameEventFacts::gates() const {
    GameEventFacts closed = *this;
    closed.closeRead();
    return closed.gates_;
}

std::optional<Violation> checkLabels(const std::vector<GameEvent>& events,
                                     const std::vector<PressFacts>& presses,
                                     const std::vector<GateFacts>& gates,
                                     std::optional<Millis> scriptEnd) {
    std::size_t press = 0;
    for (const GameEvent& event : events) {
        const bool isPress = event.kind == GameEventKind::RevealPress;
        if (isPress && press >= presses.size()) {
            return labelViolation(event, "the scenario has no such press");
        }
        const PressFacts* facts = isPress ? &presses[press] : nullptr;
        const PressFacts* before = isPress && press > 0 ? &presses[press - 1] : nullptr;
        press += isPress ? 1 : 0;
        // A press counts on its frame, which the script may still have polled as it ended.
        const bool afterEnd =
            scriptEnd && (facts != nullptr ? facts->frame >= *scriptEnd && !facts->polled
                                           : event.at >= *scriptEnd);
        std::string problem = endProblem(event, afterEnd, scriptEnd);
        if (problem.empty() && !afterEnd) {
            problem = facts != nullptr ? pressProblem(event, *facts, before)
                                       : gateChangeProblem(event, gates);
        }
        if (!problem.empty()) {
            return labelViolation(event, problem);
        }
    }
    return std::nullopt;
}

LabelCheck::LabelCheck(const sim::Scenario& scenario) : scenario_(scenario), facts_(scenario) {}

void LabelCheck::enterPhase(run::RunPhase phase) {
    facts_.enterPhase(phase);
}

void LabelCheck::endScript(const run::ScriptEnd& end) {
    activity_.endScript(end);
}

void LabelCheck::read(const CallRecord& entry) {
    activity_.read(entry);
    facts_.read(entry);
}

std::optional<Violation> LabelCheck::violationAtEnd(Millis endedAt) const {
    outputs::ActivityReader reader = activity_;
    const outputs::PluginActivity activity = reader.finish(endedAt);
    const sim::GameWorld world(scenario_);
    return checkLabels(outputs::gameEvents(world, activity, scenario_.duration), facts_.presses(),
                       facts_.gates(), facts_.scriptEnd(endedAt));
}

} // namespace tolvane::restatement
