#include "Generator.h"

#include "GameFunctions.h"
#include "NativeHashes.h"
#include "Random.h"
#include "SettingsTable.h"
#include "VirtualTime.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::explore {

namespace {

using sim::Millis;
using sim::Point;
namespace h = native_hash;

constexpr std::array caughtFaults{h::isTargetPointSet,  h::isMissionActive, h::isRadarHidden,
                                  h::getWindSpeed,      h::setWindSpeed,    h::setWindDirection,
                                  h::readTimerA,        h::setTimerA,       h::readTimerB,
                                  h::setTimerB,         h::hashName,        h::isControlJustPressed,
                                  h::getEntityPosition, h::getTargetPoint};

// Frame lengths: divisors of 1000 (timers then read whole seconds exactly), the usual 33 ms,
// and anything from 1 ms to the longest frame.
Millis frameLength(Random& random) {
    if (random.chance(30)) {
        return random.between(1, longestFrame);
    }
    return random.pick<Millis>(
        {1, 2, 4, 5, 8, 10, 16, 20, 25, 33, 40, 50, 100, 125, 200, longestFrame});
}

// Wind speeds the game may have: calm, usual, negative, and beyond 2^23 where a float can no
// longer hold a half step (odd and even whole numbers there round differently).
float gameWindSpeed(Random& random) {
    if (random.chance(60)) {
        return static_cast<float>(random.between(0, 160)) / 2.0f;
    }
    return random.pick<float>({0.0f, 2.0f, 2.4f, 2.5f, 5.0f, 14.5f, 15.0f, 70.0f, -3.0f, 1.25f,
                               4194304.5f, 8388607.5f, 8388608.0f, 9000001.0f, 1.0e7f, 16777216.0f,
                               3.0e38f});
}

// A moment of the run, often an awkward one: during the start-up waits, near the start.
Millis momentIn(Random& random, Millis duration) {
    switch (random.between(0, 4)) {
    case 0:
        return random.between(0, std::min<Millis>(duration, 1'600));
    case 1:
        return random.between(0, std::min<Millis>(duration, 20'000));
    default:
        return random.between(0, duration);
    }
}

Point somewhere(Random& random, double reach) {
    return {static_cast<double>(random.between(-1000, 1000)) * reach / 1000.0,
            static_cast<double>(random.between(-1000, 1000)) * reach / 1000.0};
}

void generateMovement(Random& random, sim::Scenario& scenario) {
    scenario.route = {somewhere(random, 2'000.0)};
    const int kind = static_cast<int>(random.between(0, 3));
    if (kind > 0) { // walking or riding along a few legs
        const auto legs = random.between(1, 5);
        for (std::int64_t leg = 0; leg < legs; ++leg) {
            const Point& from = scenario.route.back();
            const Point step = somewhere(random, 600.0);
            scenario.route.push_back({from.x + step.x, from.y + step.y});
        }
        scenario.walkingSpeed = kind == 1 ? 1.0 + random.unit() : 4.0 + 14.0 * random.unit();
    }
    const auto jumps = random.chance(25) ? random.between(1, 3) : 0;
    for (std::int64_t jump = 0; jump < jumps; ++jump) {
        scenario.jumps.push_back({momentIn(random, scenario.duration), somewhere(random, 5'000.0)});
    }
}

void generateTargets(Random& random, sim::Scenario& scenario) {
    const auto count = random.between(0, 4);
    for (std::int64_t index = 0; index < count; ++index) {
        sim::TargetPlacement target;
        target.set = index == 0 && random.chance(50) ? 0 : momentIn(random, scenario.duration);
        if (random.chance(50)) {
            target.clear = target.set + random.between(0, scenario.duration);
        }
        // Mostly a real distance away; sometimes right where the player starts.
        target.point = random.chance(10) ? scenario.route.front() : somewhere(random, 3'000.0);
        scenario.targets.push_back(target);
    }
}

// Spans of a mission or of the radar shown. Some begin on the frame a target is set (the
// activation pass sees them at once) or a frame or two later (during the activation's ramp).
std::vector<sim::Period> periods(Random& random, const sim::Scenario& scenario, int most) {
    const Millis duration = scenario.duration;
    std::vector<sim::Period> found;
    const auto count = random.between(0, most);
    for (std::int64_t index = 0; index < count; ++index) {
        Millis from = momentIn(random, duration);
        if (!scenario.targets.empty() && random.chance(30)) {
            const auto target = static_cast<std::size_t>(
                random.between(0, static_cast<std::int64_t>(scenario.targets.size()) - 1));
            from = scenario.targets[target].set + random.between(0, 2) * scenario.frameLength;
        }
        const Millis length = random.chance(50) ? random.between(1, 2'000)
                                                : random.between(1, std::max<Millis>(duration, 1));
        found.push_back({from, from + length});
    }
    return found;
}

void generateInput(Random& random, sim::Scenario& scenario) {
    const auto presses = random.chance(30) ? 0 : random.between(1, 8);
    for (std::int64_t press = 0; press < presses; ++press) {
        scenario.revealHudPresses.push_back(momentIn(random, scenario.duration));
    }
    const auto keys = random.chance(60) ? 0 : random.between(1, 5);
    for (std::int64_t index = 0; index < keys; ++index) {
        sim::KeyEvent event;
        event.at = momentIn(random, scenario.duration);
        event.key = random.chance(50) ? static_cast<std::uint32_t>(random.between(0, 0xFFFFFFFF))
                                      : random.pick<std::uint32_t>({0, 1, 65, 254, 255, 256});
        event.repeats = static_cast<std::uint16_t>(random.between(0, 0xFFFF));
        event.scanCode = static_cast<std::uint8_t>(random.between(0, 0xFF));
        event.isExtended = static_cast<std::int32_t>(random.between(INT32_MIN, INT32_MAX));
        event.isWithAlt = static_cast<std::int32_t>(random.between(INT32_MIN, INT32_MAX));
        event.wasDownBefore = static_cast<std::int32_t>(random.between(-1, 1));
        event.isUpNow = static_cast<std::int32_t>(random.between(-1, 1));
        scenario.keyEvents.push_back(event);
    }
}

void generateFaults(Random& random, sim::Scenario& scenario) {
    const auto count = random.chance(70) ? 0 : random.between(1, 3);
    for (std::int64_t index = 0; index < count; ++index) {
        sim::GameFunctionFault fault;
        fault.hash = random.pick<std::uint64_t>(caughtFaults);
        const Millis from = std::max(firstCaughtFaultAt, momentIn(random, scenario.duration));
        fault.when = {from, from + random.between(1, random.chance(50) ? 200 : 10'000)};
        fault.message = "injected fault " + std::to_string(index + 1) + " in " +
                        std::string(sim::findGameFunction(fault.hash)->name);
        scenario.faults.push_back(fault);
    }
}

void generateGameChanges(Random& random, sim::Scenario& scenario) {
    // The weather changing the wind, often during the start-up wait, where the speed that the
    // plugin returns to is read.
    if (random.chance(45)) {
        scenario.windChanges.push_back({random.between(450, 1'300), gameWindSpeed(random)});
    }
    const auto changes = random.chance(50) ? 0 : random.between(1, 4);
    for (std::int64_t index = 0; index < changes; ++index) {
        scenario.windChanges.push_back(
            {momentIn(random, scenario.duration), gameWindSpeed(random)});
    }
    const auto frameChanges = random.chance(70) ? 0 : random.between(1, 4);
    for (std::int64_t index = 0; index < frameChanges; ++index) {
        scenario.frameChanges.push_back({momentIn(random, scenario.duration), frameLength(random)});
    }
}

// A value for a setting: 0, 1, typical ones, the largest, and speeds beyond 2^23.
std::string settingValue(Random& random, std::string_view name) {
    std::vector<std::int64_t> typical;
    if (name == "HintDuration") {
        typical = {0, 0, 1, 2, 3, 5, 10};
    } else if (name == "NormalWindSpeed" || name == "HintWindSpeed") {
        typical = {0, 1, 2, 3, 4, 5, 15, 17, 18, 70, 100};
    } else if (name == "AutomaticTriggersInterval") {
        typical = {0, 1, 2, 3, 5, 10, 40};
    } else {
        typical = {0, 1, 1, 2, 7};
    }
    switch (random.between(0, 9)) {
    case 0:
        return random.pick<std::string>({"2147483647", "8388609", "16777217", "100000000"});
    case 1:
        return "00" + std::to_string(random.pick(std::span<const std::int64_t>(typical)));
    default:
        return std::to_string(random.pick(std::span<const std::int64_t>(typical)));
    }
}

// Lines the reader rejects or ignores, or that name no setting the plugin reads.
std::string oddLine(Random& random) {
    return random.pick<std::string>({"HintDuration=-5",
                                     "Enabled = 0",
                                     "==",
                                     "=5",
                                     "a=b=c",
                                     "HintDuration",
                                     "HintDuration=",
                                     "HintDuration==5",
                                     "NormalWindSpeed=2147483648",
                                     "HintWindSpeed=99999999999",
                                     "HintDuration=5 ; note",
                                     "; Tolvane",
                                     "[Settings]",
                                     "// comment",
                                     "\\path",
                                     "#Enabled=0",
                                     " Enabled=0",
                                     "EnableHintWind=0",
                                     "enabled=0",
                                     "Hint\rDuration=3",
                                     std::string("Hint\0Duration=1", 15),
                                     "HintDuration=5=",
                                     "\xEF\xBB\xBF"
                                     "Enabled=0"});
}

std::optional<std::string> settingsFile(Random& random) {
    if (random.chance(8)) {
        return std::nullopt;
    }
    const std::string lineEnd = random.chance(25) ? "\r\n" : "\n";
    std::string file = random.chance(5) ? "\xEF\xBB\xBF; settings\n" : "";
    const auto lines = random.between(0, 9);
    for (std::int64_t index = 0; index < lines; ++index) {
        if (random.chance(20)) {
            file += oddLine(random) + lineEnd;
            continue;
        }
        const std::string_view name =
            random.pick(std::span<const BuiltInSetting>(settingsTable)).name;
        if (name == "Enabled" && random.chance(80)) {
            continue; // the plugin switched off ends at start-up: keep that rare
        }
        file += std::string(name) + "=" + settingValue(random, name) + lineEnd;
    }
    if (random.chance(3)) {
        file += "\x1A"
                "Enabled=0\n"; // Ctrl-Z ends the text
    }
    if (random.chance(10) && !file.empty()) {
        file.pop_back(); // no line end after the last line
    }
    return file;
}

// The virtual time at which the run has had `most` frames, with its frame changes applied as
// the game applies them: each on the first frame that starts at or after it.
Millis timeOfFrames(const sim::Scenario& scenario, Millis most) {
    std::vector<sim::FrameChange> changes = scenario.frameChanges;
    std::stable_sort(changes.begin(), changes.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
    Millis now = 0;
    Millis length = scenario.frameLength;
    std::size_t next = 0;
    for (Millis frame = 0; frame < most; ++frame) {
        while (next < changes.size() && changes[next].at <= now) {
            length = changes[next++].length;
        }
        now += length;
    }
    return now;
}

// A moment when the local date's fields roll over: a midnight, a month's or a year's end, the
// days around 29 February (in leap years, in 2100 and in 2000), or the last moment the
// scenario's start may name.
std::int64_t dateRollover(Random& random) {
    const int year = static_cast<int>(random.between(1971, 2999));
    const int month = static_cast<int>(random.between(1, 12));
    switch (random.between(0, 4)) {
    case 0: // a midnight
        return sim::calendarSeconds({year, month, static_cast<int>(random.between(2, 28))});
    case 1: // a month's end
        return sim::calendarSeconds({year, month, 1});
    case 2: // a year's end, up to the first moment past the latest start
        return sim::calendarSeconds({random.chance(10) ? 3000 : year, 1, 1});
    default: { // into or out of 29 February, or from 28 February to 1 March where it is none
        const int leapYear = random.pick<int>({1972, 2000, 2024, 2028, 2096, 2100, 2400, 2996});
        const bool intoLeapDay = sim::isValidCalendarTime({leapYear, 2, 29}) && random.chance(50);
        return sim::calendarSeconds({leapYear, intoLeapDay ? 2 : 3, intoLeapDay ? 29 : 1});
    }
    }
}

// The local date and time when the run begins: mostly shortly before a date rolls over, so the
// run crosses it and the log's stamps with it.
std::int64_t startOf(Random& random, Millis duration) {
    if (random.chance(20)) {
        return random.chance(50) ? sim::defaultCalendarStart : sim::calendarSeconds({1970, 1, 1});
    }
    const std::int64_t rollover = dateRollover(random);
    const std::int64_t runSeconds = std::max<std::int64_t>(duration / 1000, 1);
    return rollover - random.between(1, random.chance(50) ? std::min<std::int64_t>(runSeconds, 5)
                                                          : runSeconds);
}

} // namespace

bool faultIsCaught(std::uint64_t hash) {
    return std::find(caughtFaults.begin(), caughtFaults.end(), hash) != caughtFaults.end();
}

sim::Scenario generateScenario(std::uint64_t seed) {
    Random random(seed);
    sim::Scenario scenario;
    scenario.frameLength = frameLength(random);
    // Mostly some thousands of frames; now and then a run that ends during the start-up.
    const Millis frames = random.chance(3) ? random.between(1, 60) : random.between(300, 9'000);
    scenario.duration = std::clamp<Millis>(frames * scenario.frameLength, 200, 1'800'000);
    scenario.windSpeed = gameWindSpeed(random);
    scenario.windDirection = static_cast<float>(random.between(0, 359));
    scenario.player = static_cast<std::int32_t>(random.between(INT32_MIN, INT32_MAX));
    generateMovement(random, scenario);
    generateTargets(random, scenario);
    scenario.missions = periods(random, scenario, 3);
    scenario.radarVisible = periods(random, scenario, 3);
    generateInput(random, scenario);
    generateFaults(random, scenario);
    generateGameChanges(random, scenario);
    scenario.settingsFile = settingsFile(random);
    // Frame changes may shorten the frames: the run still ends within its number of frames.
    scenario.duration = std::min(scenario.duration, timeOfFrames(scenario, frames));
    scenario.start = startOf(random, scenario.duration);
    return scenario;
}

} // namespace tolvane::explore
