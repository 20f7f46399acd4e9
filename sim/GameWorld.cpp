#include "GameWorld.h"

#include "NativeHashes.h"
#include "Natives.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace tolvane::sim {
namespace {

namespace h = native_hash;

constexpr std::uint32_t revealHudControl = nameHash("INPUT_REVEAL_HUD");

std::uint64_t word(std::uint32_t low) {
    return junkHigh | low;
}
Slots scalar(std::uint32_t low) {
    return {word(low), junkSlot, junkSlot};
}
Slots boolean(bool value) {
    return scalar(value ? 1u : 0u);
}
Slots floating(float value) {
    return scalar(std::bit_cast<std::uint32_t>(value));
}
Slots nothing() {
    return {junkSlot, junkSlot, junkSlot};
}
Slots vector(Point point) {
    return {word(std::bit_cast<std::uint32_t>(static_cast<float>(point.x))),
            word(std::bit_cast<std::uint32_t>(static_cast<float>(point.y))),
            word(std::bit_cast<std::uint32_t>(groundHeight))};
}

bool withinAny(const std::vector<Period>& periods, Millis at) {
    return std::any_of(periods.begin(), periods.end(),
                       [at](const Period& period) { return period.contains(at); });
}

// Reads the arguments of one call, checked against what its game function takes.
class Arguments {
  public:
    Arguments(const NativeInfo& native, std::span<const std::uint64_t> words)
        : native_(native), words_(words) {
        if (static_cast<int>(words.size()) != native.argumentCount) {
            throw std::runtime_error(describeNative(native.hash) + " takes " +
                                     std::to_string(native.argumentCount) + " arguments, got " +
                                     std::to_string(words.size()));
        }
    }

    std::uint32_t bits32(std::size_t index) const {
        const std::uint64_t value = words_[index];
        if (value >> 32 != 0) {
            throw std::runtime_error(describeNative(native_.hash) + ": argument " +
                                     std::to_string(index + 1) + " is " + hexWord(value) +
                                     ", bits 32-63 must be zero");
        }
        return static_cast<std::uint32_t>(value);
    }
    std::int32_t integer(std::size_t index) const {
        return static_cast<std::int32_t>(bits32(index));
    }
    float floating(std::size_t index) const { return std::bit_cast<float>(bits32(index)); }
    std::string_view text(std::size_t index) const {
        const auto* pointer =
            reinterpret_cast<const char*>(static_cast<std::uintptr_t>(words_[index]));
        if (pointer == nullptr) {
            throw std::runtime_error(describeNative(native_.hash) + ": argument " +
                                     std::to_string(index + 1) + " is a null text");
        }
        return pointer;
    }
    std::uint64_t whole(std::size_t index) const { return words_[index]; }

  private:
    const NativeInfo& native_;
    std::span<const std::uint64_t> words_;
};

// The events in time order, those of equal times as listed.
template <typename Event, typename Time>
std::vector<Event> inTimeOrder(std::vector<Event> events, Time time) {
    std::stable_sort(events.begin(), events.end(),
                     [&time](const Event& a, const Event& b) { return time(a) < time(b); });
    return events;
}

// Takes the events, in time order, up to and including `start` that earlier frames did not
// take, and returns how many that is.
template <typename Event, typename Time>
std::size_t takeDue(const std::vector<Event>& events, std::size_t& taken, Millis start, Time time) {
    const std::size_t first = taken;
    while (taken < events.size() && time(events[taken]) <= start) {
        ++taken;
    }
    return taken - first;
}

template <typename Event>
Millis timeOf(const Event& event) {
    return event.at;
}
Millis timeOfPress(Millis at) {
    return at;
}

} // namespace

GameWorld::GameWorld(Scenario scenario)
    : scenario_(std::move(scenario)), windSpeed_(scenario_.windSpeed),
      windHeading_(scenario_.windDirection), frameLength_(scenario_.frameLength),
      keyEvents_(inTimeOrder(scenario_.keyEvents, timeOf<KeyEvent>)),
      revealHudPresses_(inTimeOrder(scenario_.revealHudPresses, timeOfPress)),
      windChanges_(inTimeOrder(scenario_.windChanges, timeOf<WindChange>)),
      frameChanges_(inTimeOrder(scenario_.frameChanges, timeOf<FrameChange>)) {}

std::span<const KeyEvent> GameWorld::startFrame(Millis start) {
    // An event belongs to the first frame that starts at or after it: after the last frame start
    // and no later than this one. Of several changes due, the latest holds.
    revealPressed_ = takeDue(revealHudPresses_, pressesTaken_, start, timeOfPress) > 0;
    if (takeDue(windChanges_, windChangesTaken_, start, timeOf<WindChange>) > 0) {
        windSpeed_ = windChanges_[windChangesTaken_ - 1].speed;
    }
    if (takeDue(frameChanges_, frameChangesTaken_, start, timeOf<FrameChange>) > 0) {
        frameLength_ = frameChanges_[frameChangesTaken_ - 1].length;
    }
    const std::size_t keys = takeDue(keyEvents_, keyEventsTaken_, start, timeOf<KeyEvent>);
    return std::span(keyEvents_).subspan(keyEventsTaken_ - keys, keys);
}

void GameWorld::answer(std::uint64_t hash, std::span<const std::uint64_t> arguments, Millis now,
                       Slots& served) {
    throwIfFaulty(hash, now);
    answerKnown(hash, arguments, now, served);
}

void GameWorld::throwIfFaulty(std::uint64_t hash, Millis now) const {
    for (const NativeFault& fault : scenario_.faults) {
        if (fault.hash == hash && fault.when.contains(now)) {
            throw std::runtime_error(fault.message);
        }
    }
}

void GameWorld::answerKnown(std::uint64_t hash, std::span<const std::uint64_t> words, Millis now,
                            Slots& served) {
    const NativeInfo* native = findNative(hash);
    if (native == nullptr) {
        throw std::runtime_error("unknown game function " + hexWord(hash));
    }
    const Arguments arguments(*native, words);
    const auto timerSince = [now](Millis zero) {
        return scalar(static_cast<std::uint32_t>(static_cast<std::uint64_t>(now - zero)));
    };

    switch (hash) {
    case h::getPlayerCharacter:
        served = scalar(static_cast<std::uint32_t>(scenario_.player));
        return;
    case h::getEntityPosition:
        served = arguments.integer(0) == scenario_.player ? vector(playerPosition(now))
                                                          : vector(Point{});
        return;
    case h::getTargetPoint:
        served = vector(target(now).value_or(Point{}));
        return;
    case h::isTargetPointSet:
        served = boolean(target(now).has_value());
        return;
    case h::isMissionActive:
        served = boolean(missionActive(now));
        return;
    case h::isRadarHidden:
        served = boolean(!radarVisible(now));
        return;
    case h::getWindSpeed:
        served = floating(windSpeed_);
        return;
    case h::setWindSpeed:
        windSpeed_ = arguments.floating(0);
        served = nothing();
        return;
    case h::setWindDirection:
        windHeading_ = arguments.floating(0);
        served = nothing();
        return;
    case h::readTimerA:
        served = timerSince(timerAZero_);
        return;
    case h::setTimerA:
        timerAZero_ = now - arguments.integer(0);
        served = nothing();
        return;
    case h::readTimerB:
        served = timerSince(timerBZero_);
        return;
    case h::setTimerB:
        timerBZero_ = now - arguments.integer(0);
        served = nothing();
        return;
    case h::hashName:
        served = scalar(nameHash(arguments.text(0)));
        return;
    case h::isControlJustPressed:
        served = boolean(revealPressed_ && arguments.integer(0) == 0 &&
                         arguments.bits32(1) == revealHudControl);
        return;
    case h::makeLiteralText:
        literalTexts_.emplace_back(arguments.text(2));
        served = {textHandleTag | literalTexts_.size(), junkSlot, junkSlot};
        return;
    case h::displayTextStep1: {
        const std::uint64_t handle = arguments.whole(0);
        const std::uint64_t index = (handle & ~textHandleTag) - 1;
        if ((handle & 0xFFFFFFFF00000000) != textHandleTag || index >= literalTexts_.size()) {
            throw std::runtime_error("displayTextStep1: unknown text handle " + hexWord(handle));
        }
        shownTexts_.push_back({now, literalTexts_[index]});
        served = nothing();
        return;
    }
    default: // displayTextStep2 and displayTextStep3 only finish what step 1 began
        served = nothing();
        return;
    }
}

Point GameWorld::playerPosition(Millis at) const {
    Point moved = walkedPosition(at);
    for (const Jump& jump : scenario_.jumps) {
        if (jump.at <= at) {
            moved.x += jump.by.x;
            moved.y += jump.by.y;
        }
    }
    return moved;
}

Point GameWorld::walkedPosition(Millis at) const {
    const std::vector<Point>& route = scenario_.route;
    if (route.empty()) {
        return {};
    }
    double remaining = scenario_.walkingSpeed * static_cast<double>(at) / 1000.0;
    for (std::size_t next = 1; next < route.size(); ++next) {
        const Point& from = route[next - 1];
        const Point& to = route[next];
        // sqrt is exactly rounded everywhere, unlike hypot, so both targets walk alike.
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (remaining < length) {
            const double share = remaining / length;
            return {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share};
        }
        remaining -= length;
    }
    return route.back();
}

std::optional<Point> GameWorld::target(Millis at) const {
    std::optional<Point> found;
    std::optional<Millis> foundSet;
    for (const TargetPlacement& placement : scenario_.targets) {
        const bool inForce = placement.set <= at && (!placement.clear || at < *placement.clear);
        if (inForce && (!foundSet || placement.set >= *foundSet)) {
            found = placement.point;
            foundSet = placement.set;
        }
    }
    return found;
}

bool GameWorld::missionActive(Millis at) const {
    return withinAny(scenario_.missions, at);
}

bool GameWorld::radarVisible(Millis at) const {
    return withinAny(scenario_.radarVisible, at);
}

std::optional<double> GameWorld::trueHeading(Millis at) const {
    const std::optional<Point> goal = target(at);
    if (!goal) {
        return std::nullopt;
    }
    const Point player = playerPosition(at);
    const double degrees =
        std::atan2(player.x - goal->x, player.y - goal->y) * 180.0 / std::numbers::pi;
    // Rounded to a millionth of a degree: the C libraries of the two targets may differ in the
    // last bit of atan2, and charts must come out the same on both.
    constexpr double steps = 1e6;
    return std::fmod(std::round((degrees + 360.0) * steps) / steps, 360.0);
}

} // namespace tolvane::sim
