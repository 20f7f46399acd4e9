#include "ScriptEndFacts.h"

#include "GameWorld.h"

#include <algorithm>

namespace tolvane::restatement {

namespace {

using sim::HookCallKind;
using sim::Millis;

// The first frame that starts at or after `from`, the frames counted on from the frame that
// starts at `frame`, as the game runs them.
Millis firstFrameFrom(const sim::Scenario& scenario, Millis frame, Millis from) {
    sim::GameWorld world(scenario);
    while (frame < from) {
        world.startFrame(frame);
        frame += world.frameLength();
    }
    return frame;
}

} // namespace

ScriptEndFacts::ScriptEndFacts(const sim::Scenario& scenario) : scenario_(scenario) {}

void ScriptEndFacts::enterPhase(run::RunPhase phase) {
    phase_ = phase;
}

void ScriptEndFacts::read(const sim::CallRecord& call) {
    switch (phase_) {
    case run::RunPhase::Load:
        // The host resumes a script on the first frame from its registration.
        if (call.kind == HookCallKind::ScriptRegister) {
            last_ = LastCall{call.at, call.at};
        }
        return;
    case run::RunPhase::Run:
        if (call.kind == HookCallKind::ScriptWait) {
            // Never in the frame of the wait, however short.
            last_ =
                LastCall{call.at, call.at + std::max<Millis>(static_cast<Millis>(call.value), 1)};
        } else if (call.kind == HookCallKind::GameCall) {
            last_ = LastCall{call.at, std::nullopt};
        }
        return;
    case run::RunPhase::Unload:
        return;
    }
}

std::optional<Millis> ScriptEndFacts::endedAt(Millis unloadAt) const {
    if (!last_) {
        return std::nullopt;
    }
    if (!last_->resumesFrom) {
        return last_->at;
    }
    if (*last_->resumesFrom >= unloadAt) {
        return std::nullopt;
    }
    const Millis frame = firstFrameFrom(scenario_, last_->at, *last_->resumesFrom);
    return frame < unloadAt ? std::optional<Millis>(frame) : std::nullopt;
}

} // namespace tolvane::restatement
