// What a usable scenario asks for in vain: the simulated game runs frames only before the
// scenario's end, so nothing at or after it ever happens.
#include "Scenario.h"

#include "FieldPath.h"

namespace tolvane::sim {
namespace {

// Milliseconds as seconds, as a scenario would write them: "240", "12.5", "0.033".
std::string secondsText(Millis at) {
    std::string text = std::to_string(at / 1000);
    const Millis fraction = at % 1000;
    if (fraction != 0) {
        std::string digits = std::to_string(1000 + fraction).substr(1);
        while (digits.back() == '0') {
            digits.pop_back();
        }
        text += "." + digits;
    }
    return text;
}

// Collects the warnings of one scenario against its end.
class Warnings {
  public:
    explicit Warnings(Millis end) : end_(end) {}

    // An event at `at` that the run never reaches.
    void event(const std::string& field, Millis at, std::string_view what) {
        if (at >= end_) {
            findings_.push_back({field, "at " + secondsText(at) +
                                            " s, at or after the run's end at " +
                                            secondsText(end_) + " s: " + std::string(what)});
        }
    }

    // A period that begins after the run, or outlasts it.
    void period(const std::string& field, const Period& when, std::string_view what) {
        if (when.from >= end_) {
            event(field + ".from", when.from, std::string(what) + " never begins");
        } else if (when.to > end_) {
            findings_.push_back({field + ".to", "at " + secondsText(when.to) +
                                                    " s, after the run's end at " +
                                                    secondsText(end_) + " s: " + std::string(what) +
                                                    " is cut off by the end"});
        }
    }

    // Every warning, in the order found.
    std::vector<ScenarioFinding> findings() const { return findings_; }

  private:
    Millis end_;
    std::vector<ScenarioFinding> findings_;
};

} // namespace

std::vector<ScenarioFinding> scenarioWarnings(const Scenario& scenario) {
    Warnings warnings(scenario.duration);
    for (std::size_t index = 0; index < scenario.targets.size(); ++index) {
        const TargetPlacement& target = scenario.targets[index];
        const std::string field = indexedField("targets", index);
        warnings.event(field + ".set", target.set, "the target is never set");
        if (target.clear && target.set < scenario.duration) {
            warnings.event(field + ".clear", *target.clear, "the target is never cleared");
        }
    }
    for (std::size_t index = 0; index < scenario.missions.size(); ++index) {
        warnings.period(indexedField("missions", index), scenario.missions[index], "the mission");
    }
    for (std::size_t index = 0; index < scenario.radarVisible.size(); ++index) {
        warnings.period(indexedField("radarVisible", index), scenario.radarVisible[index],
                        "the radar's showing");
    }
    for (std::size_t index = 0; index < scenario.revealHudPresses.size(); ++index) {
        warnings.event(indexedField("revealHudPresses", index), scenario.revealHudPresses[index],
                       "the press never happens");
    }
    for (std::size_t index = 0; index < scenario.keyEvents.size(); ++index) {
        warnings.event(indexedField("keyEvents", index) + ".time", scenario.keyEvents[index].at,
                       "the key event never happens");
    }
    for (std::size_t index = 0; index < scenario.faults.size(); ++index) {
        warnings.period(indexedField("faults", index), scenario.faults[index].when, "the fault");
    }
    for (std::size_t index = 0; index < scenario.windChanges.size(); ++index) {
        warnings.event(indexedField("windChanges", index) + ".time", scenario.windChanges[index].at,
                       "the wind never changes");
    }
    for (std::size_t index = 0; index < scenario.frameChanges.size(); ++index) {
        warnings.event(indexedField("frameChanges", index) + ".time",
                       scenario.frameChanges[index].at, "the frames never change");
    }
    for (std::size_t index = 0; index < scenario.jumps.size(); ++index) {
        warnings.event(indexedField("jumps", index) + ".time", scenario.jumps[index].at,
                       "the jump never happens");
    }
    return warnings.findings();
}

} // namespace tolvane::sim
