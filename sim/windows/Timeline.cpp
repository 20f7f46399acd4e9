/*
 * Copies the state of the simulated world at one frame into a flat sample and prints a list of
 * such samples as CSV. Floating-point fields are turned into text apart from the stream, so its
 * precision setting does not change them, and the script state becomes a fixed word. Writing needs
 * nothing but the samples.
 */
#include "Timeline.h"

#include <array>
#include <charconv>
#include <string>

namespace tolvane::sim {
namespace {

// Without a precision argument std::to_chars gives the fewest digits that read back as the same
// value of that type: the float 0.1f becomes "0.1", not the longer digits of its double.
template <typename Number>
std::string shortest(Number value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string("nan");
}

const char* stateName(ScriptState state) {
    switch (state) {
    case ScriptState::None:
        return "none";
    case ScriptState::Running:
        return "running";
    case ScriptState::Waiting:
        return "waiting";
    case ScriptState::Finished:
        return "finished";
    case ScriptState::Unregistered:
        return "unregistered";
    case ScriptState::Abandoned:
        return "abandoned";
    }
    // Reached by a value outside the listed states. As the switch has no default label, a compiler
    // that checks enum switches can point out a state added later.
    return "unknown";
}

} // namespace

TimelineSample sampleWorld(const GameWorld& world, Millis at, ScriptState state) {
    // The values fill TimelineSample in the order its fields are declared. Four neighbouring
    // fields are bools, so two swapped lines would still compile and put wrong data in the
    // columns.
    return {at,
            world.windSpeed(),
            world.windHeading(),
            world.trueHeading(at),
            world.target(at).has_value(),
            world.missionActive(at),
            world.radarVisible(at),
            world.revealPressedThisFrame(),
            state};
}

void writeTimelineCsv(std::ostream& out, const std::vector<TimelineSample>& samples) {
    out << "at_ms,wind_speed,wind_heading,true_heading,target_set,mission_active,radar_visible,"
           "reveal_pressed,script_state\n";
    for (const TimelineSample& sample : samples) {
        // An absent heading leaves its field empty but keeps both commas, so the row still has
        // nine columns. int{} prints flags as 0 or 1 even on a stream set to boolalpha.
        out << sample.at << ',' << shortest(sample.windSpeed) << ',' << shortest(sample.windHeading)
            << ',' << (sample.trueHeading ? shortest(*sample.trueHeading) : std::string()) << ','
            << int{sample.targetSet} << ',' << int{sample.missionActive} << ','
            << int{sample.radarVisible} << ',' << int{sample.revealPressed} << ','
            << stateName(sample.scriptState) << '\n';
    }
}

} // namespace tolvane::sim
