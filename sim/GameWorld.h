#pragma once
// The simulated game: answers the catalogue's game functions by hash at a given virtual time,
// following a scenario. Wind, timers and shown texts change only through the calls it answers.

#include "GameFunctions.h"
#include "HookTypes.h"
#include "Scenario.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::sim {

// Junk in the bits of the result slots that carry nothing, as a real game leaves there.
inline constexpr std::uint64_t junkHigh = 0xBADC0FFE00000000;
inline constexpr std::uint64_t junkSlot = 0xBADC0FFEE0DDF00D;

// The upper half of every text handle the world gives out.
inline constexpr std::uint64_t textHandleTag = 0x7E47000000000000;

// Elevation the simulated ground lies at; the plugin never reads it.
inline constexpr float groundHeight = 42.5f;

// A text that reached the screen through the display steps.
struct ShownText {
    Millis at = 0;
    std::string text;
    friend bool operator==(const ShownText&, const ShownText&) = default;
};

class GameWorld {
  public:
    explicit GameWorld(Scenario scenario);

    // The scenario the world follows.
    const Scenario& scenario() const { return scenario_; }
    // Length of the frame last started (of the first frame before any): the scenario's frame
    // length, or that of the latest frame change in force at the frame's start.
    Millis frameLength() const { return frameLength_; }

    // Starts the frame that begins at `start` (later than the last one) and returns the key
    // events due on it, in time order: those of the scenario whose first frame at or after their
    // time it is. Wind and frame changes due on it take effect. The events stay valid until the
    // next frame starts.
    std::span<const KeyEvent> startFrame(Millis start);

    // Answers one game function at time `now` into `served`. Throws std::runtime_error for an
    // unknown hash, a wrong number of arguments, an unknown text handle or a fault the scenario
    // injects; `served` is then left as it was.
    void answer(std::uint64_t hash, std::span<const std::uint64_t> arguments, Millis now,
                Slots& served);
    // The fault the scenario injects into this game function at time `now`, if any: answer()
    // throws its message.
    const GameFunctionFault* faultAt(std::uint64_t hash, Millis now) const;
    // Answers as answer() does, for a call in which faultAt() finds no fault.
    void answerWithoutFault(std::uint64_t hash, std::span<const std::uint64_t> arguments,
                            Millis now, Slots& served);
    // The same, returning the answer.
    Slots answer(std::uint64_t hash, std::span<const std::uint64_t> arguments, Millis now) {
        Slots served{};
        answer(hash, arguments, now, served);
        return served;
    }

    // The wind speed and heading as the plugin last set them (the scenario's before that).
    float windSpeed() const { return windSpeed_; }
    float windHeading() const { return windHeading_; }

    // Where the player stands at `at`: walked along the route at walking speed, then standing,
    // moved by every jump made by then.
    Point playerPosition(Millis at) const;
    // The target point set at `at`, if any (the latest placement that is in force).
    std::optional<Point> target(Millis at) const;
    // Whether a mission runs, and whether the radar is shown, at `at`.
    bool missionActive(Millis at) const;
    bool radarVisible(Millis at) const;
    // Whether the reveal-HUD control counts as just pressed in the current frame.
    bool revealPressedThisFrame() const { return revealPressed_; }

    // The exact bearing the plugin aims for at `at`: direction of the vector from the target to
    // the player in degrees from +y toward +x, in [0, 360), to a millionth of a degree. None
    // without a target.
    std::optional<double> trueBearing(Millis at) const;

    // Every text shown so far, in order.
    const std::vector<ShownText>& shownTexts() const { return shownTexts_; }

  private:
    class Arguments;

    // The value of each slot the answer fills, before the game's junk goes in.
    std::array<std::uint64_t, 3> answerOf(const GameFunction& function,
                                          std::span<const std::uint64_t> arguments, Millis now);
    void showText(std::uint64_t handle, Millis now);
    Point walkedPosition(Millis at) const;

    Scenario scenario_;
    float windSpeed_;
    float windHeading_;
    Millis timerAZero_ = 0; // virtual time at which timer A read 0
    Millis timerBZero_ = 0;
    Millis frameLength_;
    // The scenario's timed events in time order (equal times as listed), and how many of each
    // earlier frames took: every frame starts later than the last, so each is taken once.
    std::vector<KeyEvent> keyEvents_;
    std::vector<Millis> revealHudPresses_;
    std::vector<WindChange> windChanges_;
    std::vector<FrameChange> frameChanges_;
    std::size_t keyEventsTaken_ = 0;
    std::size_t pressesTaken_ = 0;
    std::size_t windChangesTaken_ = 0;
    std::size_t frameChangesTaken_ = 0;
    bool revealPressed_ = false;
    std::vector<std::string> literalTexts_; // index + 1 is the low half of the handle
    std::vector<ShownText> shownTexts_;
};

} // namespace tolvane::sim
