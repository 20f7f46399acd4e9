#pragma once
// What the simulated world looked like after each frame, as CSV: the wind the plugin left and
// the conditions it was reacting to.

#include "GameWorld.h"
#include "StandInHost.h"

#include <optional>
#include <ostream>
#include <vector>

namespace tolvane::sim {

struct TimelineSample {
    Millis at = 0; // start of the frame
    float windSpeed = 0.0f;
    float windHeading = 0.0f;
    std::optional<double> trueHeading;
    bool targetSet = false;
    bool missionActive = false;
    bool radarVisible = false;
    bool revealPressed = false;
    ScriptState scriptState = ScriptState::None;
};

// The world at the frame that started at `at`, with the script's state after that frame.
TimelineSample sampleWorld(const GameWorld& world, Millis at, ScriptState state);

// Writes the header and one row per sample: at_ms, wind_speed, wind_heading, true_heading (empty
// without a target), target_set, mission_active, radar_visible, reveal_pressed, script_state.
void writeTimelineCsv(std::ostream& out, const std::vector<TimelineSample>& samples);

} // namespace tolvane::sim
