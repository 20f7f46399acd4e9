// The catalogue of game functions against the world that answers them and the record that
// keeps a call: each function takes the arguments the catalogue lists and fills the slots it
// says, and a recorded call's words read back as what the world meant.
#include "GameFunctions.h"
#include "CallRecord.h"
#include "GameWorld.h"
#include "NativeHashes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <vector>

using namespace tolvane::sim;
namespace hash = tolvane::native_hash;

namespace {

// Its address is passed to the world as a text argument, which works because a string literal
// lives as long as the program.
constexpr const char* revealHud = "INPUT_REVEAL_HUD";

// A route of one point keeps the player standing, and the target is set from time 0 with no
// clearing time, so answers at time 0 are fixed. The speed and coordinates are exact in binary,
// which lets the tests compare floats for equality.
Scenario standingScenario() {
    Scenario scenario;
    scenario.duration = 10'000;
    scenario.windSpeed = 3.25f;
    scenario.player = 7;
    scenario.route = {{12.5, -4.0}};
    scenario.targets = {{0, std::nullopt, {-30.0, 60.5}}};
    return scenario;
}

// A word the world takes for an argument of this kind.
std::uint64_t argumentOf(CallValueKind kind, std::uint64_t textHandle) {
    switch (kind) {
    case CallValueKind::Float:
        // The float's bits go into the low half and leave the high half zero; the world refuses a
        // 32-bit argument with anything in its high half.
        return std::bit_cast<std::uint32_t>(1.0f);
    case CallValueKind::Control:
        return nameHash(revealHud);
    case CallValueKind::Text:
        return reinterpret_cast<std::uintptr_t>(revealHud);
    case CallValueKind::TextHandle:
        return textHandle;
    default:
        return 0;
    }
}

// Builds one word for each argument the catalogue lists, in its order, so a wrong count or kind in
// the catalogue shows up as the world refusing the call.
std::vector<std::uint64_t> argumentsFor(const GameFunction& function, std::uint64_t textHandle) {
    std::vector<std::uint64_t> words;
    for (const Value& argument : function.arguments()) {
        words.push_back(argumentOf(argument.kind, textHandle));
    }
    return words;
}

TEST(GameFunctionCatalogue, TheWorldTakesExactlyTheArgumentsListedAndFillsTheSlotsTheAnswerNeeds) {
    GameWorld world{standingScenario()};
    const std::vector<std::uint64_t> literal{10, argumentOf(CallValueKind::Text, 0),
                                             argumentOf(CallValueKind::Text, 0)};
    // A handle has to come from the world itself, which throws on one it did not make, so a text
    // is made before the functions are tried.
    const std::uint64_t textHandle = world.answer(hash::makeLiteralText, literal, 0)[0];
    for (const GameFunction& function : gameFunctions()) {
        std::vector<std::uint64_t> words = argumentsFor(function, textHandle);
        const Slots served = world.answer(function.hash, words, 0);
        // A function without a result fills no slot, so all of its slots must hold junk.
        const std::size_t filled = function.result ? slotsFilled(function.result->kind) : 0;
        for (std::size_t slot = 0; slot < served.size(); ++slot) {
            if (slot >= filled) {
                EXPECT_EQ(served[slot], junkSlot) << function.name << " slot " << slot;
            } else if (function.result->kind == CallValueKind::TextHandle) {
                EXPECT_EQ(served[slot] & 0xFFFFFFFF00000000, textHandleTag) << function.name;
            } else {
                EXPECT_EQ(served[slot] & 0xFFFFFFFF00000000, junkHigh) << function.name;
            }
        }
        // First one word too many, then one too few: a function of three arguments is tried with 4
        // words, cut back to 3 and then to 2. A function of none has no shorter form to try.
        words.push_back(0);
        EXPECT_THROW(world.answer(function.hash, words, 0), std::runtime_error) << function.name;
        words.resize(function.argumentCount);
        if (!words.empty()) {
            words.pop_back();
            EXPECT_THROW(world.answer(function.hash, words, 0), std::runtime_error)
                << function.name;
        }
    }
}

TEST(GameFunctionCatalogue, TextsAreTakenWhereTheCatalogueSaysAndNowhereElse) {
    const GameFunction* literal = findGameFunction(hash::makeLiteralText);
    ASSERT_NE(literal, nullptr);
    EXPECT_FALSE(literal->takesTextAt(0));
    EXPECT_TRUE(literal->takesTextAt(1));
    EXPECT_TRUE(literal->takesTextAt(2));
    EXPECT_FALSE(literal->takesTextAt(3)) << "a word past the last argument is no text";
    EXPECT_TRUE(findGameFunction(hash::hashName)->takesTextAt(0));
    std::size_t texts = 0;
    for (const GameFunction& function : gameFunctions()) {
        for (std::size_t index = 0; index < function.argumentCount; ++index) {
            texts += function.takesTextAt(index) ? 1 : 0;
        }
    }
    // Two texts of the literal maker and one of the name hash, all checked above; a total of 3
    // therefore rules out a text anywhere else in the catalogue.
    EXPECT_EQ(texts, 3u);
}

// A call recorded with the world's answer reads back as the values the world meant, whatever
// junk the game leaves in the high halves.
TEST(CallRecordTest, ReadsTheWorldsAnswersAndTheArgumentsAsTheirKinds) {
    GameWorld world{standingScenario()};
    CallRecord call;
    call.value = hash::getWindSpeed;
    // The answer is written straight into the record's slots, so the readers below must pick the
    // value out from among the junk. The same record serves call after call, each answer replacing
    // the last.
    world.answer(call.value, {}, 0, call.served);
    EXPECT_EQ(call.floatResult(), 3.25f);

    call.value = hash::getEntityPosition;
    // 7 is the player's handle in the scenario; another handle would not get the player's
    // position.
    call.arguments.push_back(7);
    call.arguments.push_back(1);
    call.arguments.push_back(0);
    world.answer(call.value, call.arguments.words(), 0, call.served);
    EXPECT_EQ(call.positionResult().x, 12.5f);
    EXPECT_EQ(call.positionResult().y, -4.0f);
    EXPECT_EQ(call.integerArgument(0), 7);

    call.value = hash::getPlayerCharacter;
    // The three words of the position call must go, or the name hash below would be called with
    // four words and the world would throw.
    call.arguments.clear();
    world.answer(call.value, {}, 0, call.served);
    EXPECT_EQ(call.integerResult(), 7);
    EXPECT_EQ(call.function(), findGameFunction(hash::getPlayerCharacter));
    EXPECT_TRUE(call.calls(hash::getPlayerCharacter));

    call.value = hash::isTargetPointSet;
    world.answer(call.value, {}, 0, call.served);
    EXPECT_TRUE(call.booleanResult());

    call.value = hash::hashName;
    // Hashed in lower case on purpose: the name found for the hash is the upper-case spelling.
    call.arguments.push_back(reinterpret_cast<std::uintptr_t>("input_reveal_hud"));
    world.answer(call.value, call.arguments.words(), 0, call.served);
    EXPECT_EQ(knownName(call.hashResult()), revealHud) << "names hash without regard to case";
}

TEST(CallRecordTest, AWordNotPushedReadsAsZeroAndOnlyAGameCallHasAFunction) {
    CallRecord call;
    call.value = hash::setWindSpeed;
    EXPECT_EQ(call.floatArgument(0), 0.0f);
    // The high half is filled with ones to show that reading a float argument looks at the low
    // half alone.
    call.arguments.push_back(0xFFFFFFFF00000000 | std::bit_cast<std::uint32_t>(-1.5f));
    EXPECT_EQ(call.floatArgument(0), -1.5f);
    EXPECT_EQ(call.integerArgument(1), 0);

    // The value is still a known hash here, so it is the kind of the call that leaves it without a
    // function; below, the kind is right again and the hash is unknown.
    call.kind = HookCallKind::ScriptWait;
    EXPECT_EQ(call.function(), nullptr);
    EXPECT_FALSE(call.calls(hash::setWindSpeed));
    call.kind = HookCallKind::GameCall;
    call.value = 0x0123456789ABCDEF;
    EXPECT_EQ(call.function(), nullptr);
}

} // namespace
