#include "GameWorld.h"

#include "NativeHashes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace tolvane::sim {
namespace {

namespace h = native_hash;

constexpr std::uint32_t revealHudControl = nameHash(revealHudControlName);

// What the world answers before the game's junk goes in: the value of each slot the answer
// fills, a value of 32 bits in the low half.
using Answer = std::array<std::uint64_t, 3>;

Answer integer(std::int32_t value) {
    return {static_cast<std::uint32_t>(value)};
}
Answer boolean(bool value) {
    return {value ? 1u : 0u};
}
Answer floating(float value) {
    return {std::bit_cast<std::uint32_t>(value)};
}
Answer position(Point point) {
    return {std::bit_cast<std::uint32_t>(static_cast<float>(point.x)),
            std::bit_cast<std::uint32_t>(static_cast<float>(point.y)),
            std::bit_cast<std::uint32_t>(groundHeight)};
}

// The answer in the slots as the catalogue lays out the function's result: a value of 32 bits
// under junk in its slot's high half, a text handle whole, junk in every slot not filled.
void write(const GameFunction& function, const Answer& answer, Slots& served) {
    served = {junkSlot, junkSlot, junkSlot};
    if (!function.result) {
        return;
    }
    const CallValueKind kind = function.result->kind;
    if (kind == CallValueKind::TextHandle) {
        served[0] = answer[0];
        return;
    }
    for (std::size_t slot = 0; slot < slotsFilled(kind); ++slot) {
        served[slot] = junkHigh | lowHalf(answer[slot]);
    }
}

bool withinAny(const std::vector<Period>& periods, Millis at) {
    return std::any_of(periods.begin(), periods.end(),
                       [at](const Period& period) { return period.contains(at); });
}

} // namespace

// Reads the arguments of one call, checked against what its game function takes: as many words
// as it takes, and nothing above the low half of a value of 32 bits.
class GameWorld::Arguments {
  public:
    Arguments(const GameFunction& function, std::span<const std::uint64_t> words)
        : function_(function), words_(words) {
        if (words.size() != function.argumentCount) {
            throw std::runtime_error(describeGameFunction(function.hash) + " takes " +
                                     std::to_string(function.argumentCount) + " arguments, got " +
                                     std::to_string(words.size()));
        }
    }

    std::uint32_t bits32(std::size_t index) const {
        const std::uint64_t value = words_[index];
        if (value >> 32 != 0) {
            throw std::runtime_error(describeGameFunction(function_.hash) + ": argument " +
                                     std::to_string(index + 1) + " is " + hexWord(value) +
                                     ", bits 32-63 must be zero");
        }
        return static_cast<std::uint32_t>(value);
    }
    std::int32_t integer(std::size_t index) const { return integerIn(bits32(index)); }
    float floating(std::size_t index) const { return floatIn(bits32(index)); }
    std::string_view text(std::size_t index) const {
        const auto* pointer =
            reinterpret_cast<const char*>(static_cast<std::uintptr_t>(words_[index]));
        if (pointer == nullptr) {
            throw std::runtime_error(describeGameFunction(function_.hash) + ": argument " +
                                     std::to_string(index + 1) + " is a null text");
        }
        return pointer;
    }
    std::uint64_t whole(std::size_t index) const { return words_[index]; }

  private:
    const GameFunction& function_;
    std::span<const std::uint64_t> words_;
};

namespace {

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

void GameWorld::answer(std::uint64_t hash, std::span<const std::uint64_t> words, Millis now,
                       Slots& served) {
    if (const GameFunctionFault* fault = faultAt(hash, now)) {
        throw std::runtime_error(fault->message);
    }
    answerWithoutFault(hash, words, now, served);
}

void GameWorld::answerWithoutFault(std::uint64_t hash, std::span<const std::uint64_t> words,
                                   Millis now, Slots& served) {
    const GameFunction* function = findGameFunction(hash);
    if (function == nullptr) {
        throw std::runtime_error("unknown game function " + hexWord(hash));
    }
    write(*function, answerOf(*function, words, now), served);
}

const GameFunctionFault* GameWorld::faultAt(std::uint64_t hash, Millis now) const {
    const auto fault = std::find_if(scenario_.faults.begin(), scenario_.faults.end(),
                                    [&](const GameFunctionFault& each) {
                                        return each.hash == hash && each.when.contains(now);
                                    });
    return fault == scenario_.faults.end() ? nullptr : &*fault;
}

Answer GameWorld::answerOf(const GameFunction& function, std::span<const std::uint64_t> words,
                           Millis now) {
    const Arguments arguments(function, words);
    const auto timerSince = [now](Millis zero) {
        return Answer{static_cast<std::uint32_t>(static_cast<std::uint64_t>(now - zero))};
    };
    switch (function.hash) {
    case h::getPlayerCharacter:
        return integer(scenario_.player);
    case h::getEntityPosition:
        return position(arguments.integer(0) == scenario_.player ? playerPosition(now) : Point{});
    case h::getTargetPoint:
        return position(target(now).value_or(Point{}));
    case h::isTargetPointSet:
        return boolean(target(now).has_value());
    case h::isMissionActive:
        return boolean(missionActive(now));
    case h::isRadarHidden:
        return boolean(!radarVisible(now));
    case h::getWindSpeed:
        return floating(windSpeed_);
    case h::setWindSpeed:
        windSpeed_ = arguments.floating(0);
        return {};
    case h::setWindDirection:
        windHeading_ = arguments.floating(0);
        return {};
    case h::readTimerA:
        return timerSince(timerAZero_);
    case h::setTimerA:
        timerAZero_ = now - arguments.integer(0);
        return {};
    case h::readTimerB:
        return timerSince(timerBZero_);
    case h::setTimerB:
        timerBZero_ = now - arguments.integer(0);
        return {};
    case h::hashName:
        return {nameHash(arguments.text(0))};
    case h::isControlJustPressed:
        return boolean(revealPressed_ && arguments.integer(0) == 0 &&
                       arguments.bits32(1) == revealHudControl);
    case h::makeLiteralText:
        literalTexts_.emplace_back(arguments.text(2));
        return {textHandleTag | literalTexts_.size()};
    case h::displayTextStep1:
        showText(arguments.whole(0), now);
        return {};
    default: // displayTextStep2 and displayTextStep3 only finish what step 1 began
        return {};
    }
}

void GameWorld::showText(std::uint64_t handle, Millis now) {
    const std::uint64_t index = (handle & ~textHandleTag) - 1;
    if ((handle & 0xFFFFFFFF00000000) != textHandleTag || index >= literalTexts_.size()) {
        throw std::runtime_error("displayTextStep1: unknown text handle " + hexWord(handle));
    }
    shownTexts_.push_back({now, literalTexts_[index]});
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

std::optional<double> GameWorld::trueBearing(Millis at) const {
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
