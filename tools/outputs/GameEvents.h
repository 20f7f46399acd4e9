#pragma once
// The scenario's own events as they happened in the game (presses, missions, radar, targets,
// faults, the game's wind changes), each with how the plugin took it: at once, late, merged with
// another, or not at all, and why. Decided from the scenario and the plugin's activity; no call
// is kept.

#include "GameWorld.h"
#include "PluginActivity.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::outputs {

enum class GameEventKind {
    RevealPress,
    MissionBegins,
    MissionEnds,
    RadarShown,
    RadarHidden,
    TargetSet,
    TargetMoved,
    TargetCleared,
    FaultStarts,
    FaultEnds,
    WindSet, // the game sets the wind itself
};

// The gate a game event changes, if any.
enum class Gate { None, Target, Mission, Radar };
Gate gateOf(GameEventKind kind);

// Whether the change can be what lets the plugin become active: a target set, a mission ended,
// the radar hidden. Such a change has no effect when the others hold the plugin off.
bool opensGates(GameEventKind kind);

// How the plugin took a game event.
enum class Uptake {
    Seen,   // by the first pass that read the gates (or polled the control) after it
    Late,   // only after the ramp that held the pass at its time ended
    Lost,   // a press no pass polled on its frame while the script ran
    Merged, // a press in the frame of an earlier one: the game takes both as one press
    Unseen, // to no effect: undone before the plugin read the gates, left them as the plugin
            // last read them, kept it inactive, or the plugin was not loaded or made no such
            // call; and any event, a press too, after the script's end
};

struct GameEvent {
    Millis at = 0;
    GameEventKind kind = GameEventKind::RevealPress;
    std::string what; // e.g. "reveal-HUD press", "target set at (300.0, 400.0)"
    Uptake uptake = Uptake::Seen;
    std::optional<Millis> seenAt; // for a late one: when the ramp that held the pass ended
    std::string why;              // for any but a seen one, e.g. "a ramp held the pass"
    std::optional<float> speed;   // for the game's wind change: the speed it sets
    friend bool operator==(const GameEvent&, const GameEvent&) = default;
};

// The game's frames: the first starts at 0 and each lasts the scenario's frame length, or that
// of the latest frame change due at or before its start, as the game applies them.
class FrameClock {
  public:
    explicit FrameClock(const sim::Scenario& scenario);
    // The start of the frame that `at` falls in.
    Millis startOf(Millis at) const;
    // The first frame that starts at or after `at`: the one on which a press at `at` counts as
    // just pressed.
    Millis firstFrom(Millis at) const;
    // The start of the frame after the one `at` falls in.
    Millis after(Millis at) const;

  private:
    struct Frame {
        Millis start = 0;
        Millis length = 1;
    };
    Frame frameOf(Millis at) const;

    Millis length_;
    std::vector<sim::FrameChange> changes_; // in time order
};

// The world's scenario events before `end`, in time order (a scenario's order among equal
// times), each judged against the plugin's activity: a change of the game's wind at the frame
// that applies it, every other at its own time; after the script's end, none had an effect.
std::vector<GameEvent> gameEvents(const sim::GameWorld& world, const PluginActivity& activity,
                                  Millis end);

// The event as the timeline writes it: "reveal-HUD press, lost: a ramp held the pass".
std::string gameEventText(const GameEvent& event);

// The kind as the chart's strip names it: "press", "mission begins", "target set", "fault",
// "fault ends", "wind".
std::string_view briefName(GameEventKind kind);

// Why the world's gates hold the plugin off at `at`, e.g. "no target point, radar shown" (briefly
// "no target, radar"), or "" when none does. Reads the world only; the settings may let the
// plugin run through a mission or radar.
std::string gateReason(const sim::GameWorld& world, Millis at, Wording wording);

} // namespace tolvane::outputs
