#pragma once
// How the plugin's script ended while the game ran on: the frame it ended in and why. A script
// that still waits when the plugin is unloaded has no end of its own.

#include "Scenario.h"

#include <string>

namespace tolvane::run {

enum class ScriptEndCause {
    Disabled,         // it returned at start-up, as its settings have Enabled off
    Returned,         // it returned although its settings have Enabled on
    ExceptionEscaped, // an exception escaped it
    Abandoned,        // the host gave up on it: too many game calls without giving way
};

struct ScriptEnd {
    sim::Millis at = 0; // the start of the frame in which it ended
    ScriptEndCause cause = ScriptEndCause::Returned;
    std::string message; // the host's words, for an exception that escaped or an abandonment
    friend bool operator==(const ScriptEnd&, const ScriptEnd&) = default;
};

} // namespace tolvane::run
