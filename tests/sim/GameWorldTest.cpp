// The simulated game: each game function answered by hash, with junk where a real game leaves
// it, following the scenario over virtual time.
#include "GameWorld.h"
#include "GameFunctions.h"
#include "NativeHashes.h"
#include "SimPrinters.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

using namespace tolvane::sim;
namespace hash = tolvane::native_hash;

namespace {

// The times the tests below rely on: at 2 units a second the first leg of 10 ends at 5 s and the
// second of 20 at 15 s, after which the player stands. There is a target from 1 s to 5 s, none
// until 8 s, and then one that stays.
Scenario walkScenario() {
    Scenario scenario;
    scenario.duration = 60'000;
    scenario.windSpeed = 4.0f;
    scenario.windDirection = 10.0f;
    // A negative handle shows whether the sign survives the trip through an unsigned 64-bit word.
    scenario.player = -7;
    scenario.route = {{0, 0}, {10, 0}, {10, 20}};
    scenario.walkingSpeed = 2.0;
    scenario.targets = {{1'000, 5'000, {100, 200}}, {8'000, std::nullopt, {-50, 0}}};
    scenario.missions = {{2'000, 3'000}};
    scenario.radarVisible = {{4'000, 4'500}};
    scenario.revealHudPresses = {100};
    return scenario;
}

// The step through an unsigned 32-bit value keeps the high half zero: -7 becomes 0xFFFFFFF9.
// Converted directly it would be sign-extended, and the world refuses a 32-bit argument with its
// high half set.
std::uint64_t word(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}
std::uint64_t word(float value) {
    return std::bit_cast<std::uint32_t>(value);
}
// The word is the text's address, so the text must outlive its use by the world; the tests pass
// string literals.
std::uint64_t word(const char* text) {
    return reinterpret_cast<std::uintptr_t>(text);
}

// Drops the high half, which the world fills with junk or a tag, so a 32-bit result has to be read
// through here before it is compared.
std::uint32_t low(hook::Uint64 slot) {
    return static_cast<std::uint32_t>(slot);
}
float lowFloat(hook::Uint64 slot) {
    return std::bit_cast<float>(low(slot));
}

// GoogleTest builds a new fixture for each test, so each starts with an unused world, and wind,
// timers or shown texts do not carry over.
class GameWorldTest : public ::testing::Test {
  protected:
    // Asks at the given time without starting a frame; a test that depends on frames calls
    // startFrame on the world first.
    Slots call(std::uint64_t function, std::vector<std::uint64_t> arguments = {}, Millis at = 0) {
        return world.answer(function, arguments, at);
    }
    GameWorld world{walkScenario()};
};

TEST_F(GameWorldTest, UnusedHalvesAndSlotsHoldJunk) {
    const Slots slots = call(hash::getWindSpeed);
    EXPECT_EQ(slots[0] & 0xFFFFFFFF00000000, junkHigh);
    EXPECT_EQ(lowFloat(slots[0]), 4.0f);
    EXPECT_EQ(slots[1], junkSlot);
    EXPECT_EQ(slots[2], junkSlot);
    // Setting returns nothing, so all three slots are junk, the first one included.
    EXPECT_EQ(call(hash::setWindSpeed, {word(1.0f)}), (Slots{junkSlot, junkSlot, junkSlot}));
}

TEST_F(GameWorldTest, WindReadsBackWhatWasSet) {
    // A negative speed comes back unchanged: the world neither clamps it nor drops its sign.
    call(hash::setWindSpeed, {word(-2.5f)});
    call(hash::setWindDirection, {word(271.0f)});
    EXPECT_EQ(lowFloat(call(hash::getWindSpeed)[0]), -2.5f);
    EXPECT_EQ(world.windSpeed(), -2.5f);
    EXPECT_EQ(world.windHeading(), 271.0f);
}

TEST_F(GameWorldTest, UnknownHashIsAnErrorNamingIt) {
    try {
        call(0x0123456789ABCDEF);
        FAIL();
    } catch (const std::runtime_error& error) {
        // The message must hold the hash with all 16 digits, the leading zero included.
        EXPECT_NE(std::string(error.what()).find("0x0123456789ABCDEF"), std::string::npos);
    }
}

TEST(GameFunctionCatalogue, EveryFunctionIsFoundByItsHashAndNoOtherHashIs) {
    for (const GameFunction& function : gameFunctions()) {
        // Addresses are compared, so the lookup must return the catalogue's own entry and not an
        // equal copy; the name must lead to the same entry as the hash.
        EXPECT_EQ(findGameFunction(function.hash), &function) << function.name;
        EXPECT_EQ(findGameFunction(function.name), &function) << function.name;
        // Hashes that differ in one bit, low or high, fall into other slots or fail the check.
        EXPECT_EQ(findGameFunction(function.hash ^ 1), nullptr) << function.name;
        EXPECT_EQ(findGameFunction(function.hash ^ (std::uint64_t{1} << 63)), nullptr)
            << function.name;
    }
    // Zero and the junk pattern are values a caller could pass by mistake, and neither may match
    // an entry.
    EXPECT_EQ(findGameFunction(std::uint64_t{0}), nullptr);
    EXPECT_EQ(findGameFunction(junkSlot), nullptr);
}

TEST_F(GameWorldTest, WrongArgumentCountIsAnError) {
    // One word too few, then two where three are needed, then one where none is taken.
    EXPECT_THROW(call(hash::setWindSpeed), std::runtime_error);
    EXPECT_THROW(call(hash::getEntityPosition, {word(-7), 1}), std::runtime_error);
    EXPECT_THROW(call(hash::getWindSpeed, {1}), std::runtime_error);
}

TEST_F(GameWorldTest, UpperHalfOfA32BitArgumentIsAnError) {
    // The low half alone is a valid speed, 2.0, so the error can come only from the high half.
    EXPECT_THROW(call(hash::setWindSpeed, {0xFFFFFFFF40000000}), std::runtime_error);
}

// Pairs the function that sets a timer with the one that reads it, so one test body serves both
// timers.
struct TimerCase {
    const char* name;
    std::uint64_t set;
    std::uint64_t read;
};

// GoogleTest finds this by argument-dependent lookup and names the case in its output; without it
// the struct would be shown as raw bytes.
void PrintTo(const TimerCase& timer, std::ostream* out) {
    *out << "timer " << timer.name;
}

class TimerTest : public ::testing::TestWithParam<TimerCase> {};

// A reading is the time of the call less the time of the last set: set at 2000, it reads 501 at
// 2501; set again at 3000, it reads 33 at 3033.
TEST_P(TimerTest, CountsMillisecondsSinceSetToZero) {
    const TimerCase& timer = GetParam();
    GameWorld world{walkScenario()};
    const auto read = [&](Millis at) {
        return static_cast<std::int32_t>(low(world.answer(timer.read, {}, at)[0]));
    };
    EXPECT_EQ(read(0), 0);
    EXPECT_EQ(read(1'234), 1'234); // counting since time 0 at start
    const std::vector<std::uint64_t> zero{0};
    world.answer(timer.set, zero, 2'000);
    EXPECT_EQ(read(2'000), 0);
    EXPECT_EQ(read(2'501), 501);
    world.answer(timer.set, zero, 3'000);
    EXPECT_EQ(read(3'033), 33);
}

INSTANTIATE_TEST_SUITE_P(BothTimers, TimerTest,
                         ::testing::Values(TimerCase{"A", hash::setTimerA, hash::readTimerA},
                                           TimerCase{"B", hash::setTimerB, hash::readTimerB}));

TEST_F(GameWorldTest, TimersAreIndependent) {
    call(hash::setTimerA, {0}, 1'000);
    // Timer A counts from its set at 1000, while B, not set, still counts from time 0.
    EXPECT_EQ(low(call(hash::readTimerA, {}, 1'500)[0]), 500u);
    EXPECT_EQ(low(call(hash::readTimerB, {}, 1'500)[0]), 1'500u);
}

// An empty name hashes to 0 because the final mixing of a zero state leaves zero. Letters are
// lowered before mixing, so both spellings of a name agree, while a change in the last letter
// alone gives another hash.
TEST(NameHashTest, IsJenkinsOneAtATimeOverLowerCase) {
    EXPECT_EQ(nameHash(""), 0u);
    EXPECT_EQ(nameHash("a"), 0xCA2E9442u);
    EXPECT_EQ(nameHash("INPUT_REVEAL_HUD"), 0xCF8A4ECAu);
    EXPECT_EQ(nameHash("input_reveal_hud"), nameHash("INPUT_REVEAL_HUD"));
    EXPECT_NE(nameHash("INPUT_REVEAL_HUE"), nameHash("INPUT_REVEAL_HUD"));
}

TEST_F(GameWorldTest, HashNameAnswersTheNameHash) {
    const Slots slots = call(hash::hashName, {word("INPUT_REVEAL_HUD")});
    EXPECT_EQ(low(slots[0]), 0xCF8A4ECAu);
    EXPECT_EQ(slots[0] >> 32, junkHigh >> 32);
}

struct PressCase {
    Millis press;
    Millis frameLength;
    Millis pressedFrame; // the only frame start on which the control reads as just pressed
};

void PrintTo(const PressCase& press, std::ostream* out) {
    *out << "press at " << press.press << " ms, frames of " << press.frameLength << " ms";
}

class PressTest : public ::testing::TestWithParam<PressCase> {};

// A press shows on the first frame that starts at or after it. With frames of 33 ms, a press at 99
// shows on 99 itself, but one at 100 waits for 132.
TEST_P(PressTest, JustPressedOnExactlyOneFrame) {
    const PressCase& press = GetParam();
    Scenario scenario = walkScenario();
    scenario.frameLength = press.frameLength;
    scenario.revealHudPresses = {press.press};
    GameWorld world{scenario};
    const std::vector<std::uint64_t> arguments{0, nameHash("INPUT_REVEAL_HUD")};
    std::vector<Millis> pressedOn;
    // The frames go on well past the press, so a control that stayed pressed would add further
    // entries to the list.
    for (Millis frame = 0; frame < 1'000; frame += press.frameLength) {
        world.startFrame(frame);
        if (low(world.answer(hash::isControlJustPressed, arguments, frame)[0]) != 0) {
            pressedOn.push_back(frame);
        }
    }
    // Comparing the whole list catches a wrong frame, a missed press and a repeated one alike.
    EXPECT_EQ(pressedOn, std::vector<Millis>{press.pressedFrame});
}

INSTANTIATE_TEST_SUITE_P(Frames, PressTest,
                         ::testing::Values(PressCase{0, 33, 0}, PressCase{1, 33, 33},
                                           PressCase{33, 33, 33}, PressCase{100, 33, 132},
                                           PressCase{99, 33, 99}, PressCase{100, 50, 100},
                                           PressCase{101, 50, 150}));

// The scenario's press at 100 ms shows on the frame started at 132 and is gone on the one at 165.
// In between, another pad and a hash off by one must each read as not pressed.
TEST_F(GameWorldTest, PressNeedsPadZeroAndTheRevealHudHash) {
    world.startFrame(132);
    const std::uint64_t reveal = nameHash("INPUT_REVEAL_HUD");
    EXPECT_NE(low(call(hash::isControlJustPressed, {0, reveal}, 132)[0]), 0u);
    EXPECT_EQ(low(call(hash::isControlJustPressed, {1, reveal}, 132)[0]), 0u);
    EXPECT_EQ(low(call(hash::isControlJustPressed, {0, reveal + 1}, 132)[0]), 0u);
    world.startFrame(165);
    EXPECT_EQ(low(call(hash::isControlJustPressed, {0, reveal}, 165)[0]), 0u);
}

struct WalkCase {
    Millis at;
    Point position;
};

void PrintTo(const WalkCase& walk, std::ostream* out) {
    *out << "at " << walk.at << " ms";
}

class RouteTest : public ::testing::TestWithParam<WalkCase> {};

// At 2 units a second, 10 s make 20 units: 10 along the first leg and 10 up the second, giving
// (10, 10). From 15 s on the position stays at the last point.
TEST_P(RouteTest, PlayerWalksTheRouteThenStands) {
    const GameWorld world{walkScenario()};
    EXPECT_EQ(world.playerPosition(GetParam().at), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Walk, RouteTest,
                         ::testing::Values(WalkCase{0, {0, 0}}, WalkCase{2'500, {5, 0}},
                                           WalkCase{5'000, {10, 0}}, WalkCase{10'000, {10, 10}},
                                           WalkCase{15'000, {10, 20}},
                                           WalkCase{100'000, {10, 20}}));

// A jump is an offset added to the walk, and later jumps add to earlier ones. At 2500 the walk's
// (5, 0) becomes (105, -1); at 10000 the walk's (10, 10) plus (100, -1) and (0, 50) gives (110,
// 59).
TEST(GameWorldJumpTest, AJumpMovesThePlayerAndTheWalkGoesOnFromThere) {
    Scenario scenario = walkScenario();
    scenario.jumps = {{2'500, {100, -1}}, {5'000, {0, 50}}};
    const GameWorld world{scenario};
    EXPECT_EQ(world.playerPosition(2'499), (Point{4.998, 0}));
    EXPECT_EQ(world.playerPosition(2'500), (Point{105, -1}));
    EXPECT_EQ(world.playerPosition(10'000), (Point{110, 59}));
}

TEST(GameWorldWindChangeTest, TheGameChangesTheWindOnTheFirstFrameAtOrAfterTheChange) {
    Scenario scenario = walkScenario();
    scenario.windChanges = {{40, 9.5f}, {100, 1.0e7f}, {100, 3.0f}};
    GameWorld world{scenario};
    world.startFrame(0);
    EXPECT_EQ(world.windSpeed(), 4.0f);
    // A speed set by a caller holds until the next change is due, so the frame at 33 still shows
    // 2.0.
    world.answer(hash::setWindSpeed, std::vector<std::uint64_t>{word(2.0f)}, 0);
    world.startFrame(33);
    EXPECT_EQ(world.windSpeed(), 2.0f);
    world.startFrame(66); // the change at 40 is due on this frame
    EXPECT_EQ(lowFloat(world.answer(hash::getWindSpeed, {}, 66)[0]), 9.5f);
    world.startFrame(99);
    EXPECT_EQ(world.windSpeed(), 9.5f);
    world.startFrame(132); // of two changes at the same time, the one listed last
    EXPECT_EQ(world.windSpeed(), 3.0f);
}

TEST(GameWorldWindChangeTest, ChangesListedOutOfOrderTakeEffectInTimeOrder) {
    Scenario scenario = walkScenario();
    // Due at 10, 40 and 100, the changes land on the frames at 33, 66 and 132. At 100 the speed
    // 7.0 is listed after 3.0 and wins; applying the list as written would give other speeds.
    scenario.windChanges = {{100, 3.0f}, {40, 9.5f}, {100, 7.0f}, {10, 1.5f}};
    GameWorld world{scenario};
    std::vector<float> speeds;
    for (const Millis start : {0, 33, 66, 99, 132, 165}) {
        world.startFrame(start);
        speeds.push_back(world.windSpeed());
    }
    // Of the two at 100, the one listed last holds; nothing is taken twice.
    EXPECT_EQ(speeds, (std::vector<float>{4.0f, 1.5f, 9.5f, 9.5f, 7.0f, 7.0f}));
}

TEST(GameWorldFrameChangeTest, FramesTakeTheLengthInForceAtTheirStart) {
    Scenario scenario = walkScenario();
    scenario.frameLength = 20;
    // Both changes fall between the frames at 40 and 60. If only the first were applied at 60,
    // that frame would last 1 ms instead of 250.
    scenario.frameChanges = {{50, 1}, {51, 250}};
    GameWorld world{scenario};
    std::vector<Millis> lengths{world.frameLength()};
    // The step is read after startFrame has applied the changes due, so each frame lasts as long
    // as the length in force at its own start. The first entry in the list is the length before
    // any frame has started.
    for (Millis start = 0; start <= 300; start += world.frameLength()) {
        world.startFrame(start);
        lengths.push_back(world.frameLength());
    }
    // Frames start at 0, 20, 40, 60 (both changes due: 250 wins), 310.
    EXPECT_EQ(lengths, (std::vector<Millis>{20, 20, 20, 20, 250}));
}

// At 10 s the walk has reached (10, 10), and the height is the fixed ground height. A handle that
// is not the player's is no error: its x and y read as zero.
TEST_F(GameWorldTest, EntityPositionIsThePlayersForTheirHandleOnly) {
    const Slots player = call(hash::getEntityPosition, {word(-7), 1, 0}, 10'000);
    EXPECT_EQ(lowFloat(player[0]), 10.0f);
    EXPECT_EQ(lowFloat(player[1]), 10.0f);
    EXPECT_EQ(lowFloat(player[2]), groundHeight);
    EXPECT_EQ(player[1] >> 32, junkHigh >> 32);
    EXPECT_EQ(static_cast<std::int32_t>(low(call(hash::getPlayerCharacter)[0])), -7);
    const Slots other = call(hash::getEntityPosition, {word(3), 1, 0}, 10'000);
    EXPECT_EQ(lowFloat(other[0]), 0.0f);
    EXPECT_EQ(lowFloat(other[1]), 0.0f);
}

// An empty target means that none is set at that time.
struct TargetCase {
    Millis at;
    std::optional<Point> target;
};

void PrintTo(const TargetCase& target, std::ostream* out) {
    *out << "at " << target.at << " ms";
}

class TargetTest : public ::testing::TestWithParam<TargetCase> {};

// Asks for the target in three ways that must agree: directly, as a flag and as a point. With no
// target the point function still answers, with the coordinates of a default Point, so a caller
// needs the flag to tell that from a real target.
TEST_P(TargetTest, TargetIsSetAndClearedOverTime) {
    GameWorld world{walkScenario()};
    const TargetCase& expected = GetParam();
    EXPECT_EQ(world.target(expected.at), expected.target);
    EXPECT_EQ(low(world.answer(hash::isTargetPointSet, {}, expected.at)[0]) != 0,
              expected.target.has_value());
    const Slots point = world.answer(hash::getTargetPoint, {}, expected.at);
    const Point answered{lowFloat(point[0]), lowFloat(point[1])};
    EXPECT_EQ(answered, expected.target.value_or(Point{}));
}

// The clearing time itself no longer counts: the first target is there at 4999 and gone at 5000.
INSTANTIATE_TEST_SUITE_P(
    OverTime, TargetTest,
    ::testing::Values(TargetCase{0, std::nullopt}, TargetCase{999, std::nullopt},
                      TargetCase{1'000, Point{100, 200}}, TargetCase{4'999, Point{100, 200}},
                      TargetCase{5'000, std::nullopt}, TargetCase{8'000, Point{-50, 0}},
                      TargetCase{600'000, Point{-50, 0}}));

// A period includes its start and excludes its end, so the mission is active at 2000 but not at
// 3000. The radar function answers the opposite of the scenario's period: hidden is false from
// 4000 up to 4500.
TEST_F(GameWorldTest, MissionAndRadarFollowTheirPeriods) {
    const auto flag = [this](std::uint64_t function, Millis at) {
        return low(call(function, {}, at)[0]) != 0;
    };
    EXPECT_FALSE(flag(hash::isMissionActive, 1'999));
    EXPECT_TRUE(flag(hash::isMissionActive, 2'000));
    EXPECT_FALSE(flag(hash::isMissionActive, 3'000));
    EXPECT_TRUE(flag(hash::isRadarHidden, 3'999));
    EXPECT_FALSE(flag(hash::isRadarHidden, 4'000));
    EXPECT_TRUE(flag(hash::isRadarHidden, 4'500));
    EXPECT_TRUE(world.missionActive(2'500));
    EXPECT_TRUE(world.radarVisible(4'250));
}

TEST_F(GameWorldTest, DisplayedLiteralTextIsRecorded) {
    const Slots made = call(hash::makeLiteralText, {10, word("LITERAL_STRING"), word("oops")}, 70);
    EXPECT_EQ(made[0] & 0xFFFFFFFF00000000, textHandleTag);
    // Making a text shows nothing yet; it is recorded once the three display steps have followed,
    // with the time they were called at.
    EXPECT_TRUE(world.shownTexts().empty());
    call(hash::displayTextStep1, {made[0]}, 70);
    call(hash::displayTextStep2, {}, 70);
    call(hash::displayTextStep3, {}, 70);
    EXPECT_EQ(world.shownTexts(), (std::vector<ShownText>{{70, "oops"}}));
    // Both handles are refused: the first has the tag but a number that was not given out, the
    // second the right number without its tag.
    EXPECT_THROW(call(hash::displayTextStep1, {made[0] + 1}), std::runtime_error);
    EXPECT_THROW(call(hash::displayTextStep1, {low(made[0])}), std::runtime_error);
}

// The span includes 1000 and excludes 2000, and it belongs to one function: the timer still
// answers at 1500, while reading the wind would throw.
TEST(GameWorldFaultTest, FaultThrowsItsMessageOnlyWithinItsSpan) {
    Scenario scenario = walkScenario();
    scenario.faults = {{{1'000, 2'000}, hash::getWindSpeed, "wind gone"}};
    GameWorld world{scenario};
    EXPECT_NO_THROW(world.answer(hash::getWindSpeed, {}, 999));
    try {
        world.answer(hash::getWindSpeed, {}, 1'000);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "wind gone");
    }
    EXPECT_THROW(world.answer(hash::getWindSpeed, {}, 1'999), std::runtime_error);
    EXPECT_NO_THROW(world.answer(hash::getWindSpeed, {}, 2'000));
    EXPECT_NO_THROW(world.answer(hash::readTimerA, {}, 1'500));
}

struct BearingCase {
    Point target; // relative to a player standing at (100, 200)
    double bearing;
};

void PrintTo(const BearingCase& bearing, std::ostream* out) {
    *out << "target at ";
    PrintTo(bearing.target, out);
}

class TrueBearingTest : public ::testing::TestWithParam<BearingCase> {};

// The bearing looks from the target back to the player. A target 10 up the y axis has the player
// below it, so 180; one 10 along x has the player on its negative x side, so 270. When both stand
// on the same point the bearing is 0.
TEST_P(TrueBearingTest, FromTargetTowardPlayerClockwiseFromPlusY) {
    Scenario scenario;
    scenario.route = {{100, 200}};
    scenario.targets = {{0, std::nullopt, {100 + GetParam().target.x, 200 + GetParam().target.y}}};
    const GameWorld world{scenario};
    ASSERT_TRUE(world.trueBearing(0).has_value());
    EXPECT_NEAR(*world.trueBearing(0), GetParam().bearing, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Compass, TrueBearingTest,
                         ::testing::Values(BearingCase{{0, 0}, 0}, BearingCase{{0, 10}, 180},
                                           BearingCase{{10, 0}, 270}, BearingCase{{0, -10}, 0},
                                           BearingCase{{-10, 0}, 90}, BearingCase{{10, 10}, 225},
                                           BearingCase{{-10, 10}, 135}, BearingCase{{10, -10}, 315},
                                           BearingCase{{-10, -10}, 45},
                                           BearingCase{{0.5, 100}, 180.286477}));

TEST_F(GameWorldTest, NoTrueBearingWithoutTarget) {
    // The first target appears at 1 s, so at time 0 the result is empty and must be checked before
    // it is dereferenced.
    EXPECT_FALSE(world.trueBearing(0).has_value());
}

} // namespace
