// The typed game operations: hashes, argument words, result decoding and the call protocol.
#include "GameOps.h"
#include "FakeHook.h"
#include "HookPrinters.h"
#include "NativeHashes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

using namespace tolvane;
using fakehook::CallKind;
using fakehook::HookCall;

namespace {

// Each test starts from a cleared fake hook. The operations under test are free functions that
// share the hook's recorded calls and prepared answers, so a test prepares an answer, runs an
// operation, then reads the record.
class GameOpsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fakehook::reset();
        // This is a global that the player position test overwrites, so without this line its
        // handle of -1 would carry over into whichever test runs next in the same process.
        playerCharacter = 0;
    }
};

// One row of the table: an operation with fixed arguments, and what the hook must receive for it.
// The hash is written out as a number rather than taken from native_hash, so a wrong constant
// there can't agree with itself.
struct ArgumentCase {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; a row whose lambda
    // captured a variable would not compile.
    void (*run)();
    std::uint64_t hash;
    // The 64-bit words in the order they are pushed. A 32-bit argument fills the low half and
    // leaves the high half zero: -1 is 0x00000000FFFFFFFF, not sign-extended, and the float 2.0
    // travels as its bit pattern 0x40000000.
    std::vector<std::uint64_t> arguments;
};

const std::vector<ArgumentCase>& argumentCases() {
    static const std::vector<ArgumentCase> cases = {
        {"getPlayerCharacter", [] { getPlayerCharacter(); }, 0x096275889B8E0EE0, {}},
        {"getEntityPosition of -1",
         [] { getEntityPosition(-1); },
         0xA86D5F069399F44D,
         {0x00000000FFFFFFFF, 1, 0}},
        {"getTargetPoint", [] { getTargetPoint(); }, 0x29B30D07C3F7873B, {}},
        {"isTargetPointSet", [] { isTargetPointSet(); }, 0x202B1BBFC6AB5EE4, {}},
        {"isMissionActive", [] { isMissionActive(); }, 0xB15CD1CF58771DE1, {}},
        {"isRadarHidden", [] { isRadarHidden(); }, 0x1B82FD5FFA4D666E, {}},
        {"getWindSpeed", [] { getWindSpeed(); }, 0xFFB7E74E041150A4, {}},
        {"setWindSpeed 2.0", [] { setWindSpeed(2.0f); }, 0xD00C2D82DC04A99F, {0x40000000}},
        {"setWindSpeed -2.5", [] { setWindSpeed(-2.5f); }, 0xD00C2D82DC04A99F, {0xC0200000}},
        {"setWindDirection 270",
         [] { setWindDirection(270.0f); },
         0xB56C4F5F57A45600,
         {0x43870000}},
        {"readTimerA", [] { readTimerA(); }, 0x83666F9FB8FEBD4B, {}},
        {"setTimerA 0", [] { setTimerA(0); }, 0xC1B1E9A034A63A62, {0}},
        {"readTimerB", [] { readTimerB(); }, 0xC9D9444186B5A374, {}},
        {"setTimerB -1", [] { setTimerB(-1); }, 0x5AE11BC36633DE4E, {0x00000000FFFFFFFF}},
        {"isControlJustPressed with a high hash",
         [] { isControlJustPressed(0, 0x80000001u); },
         0xF3A21BCD95725A4A,
         {0, 0x80000001}},
        {"displayTextStep1 with a 64-bit handle",
         [] { displayTextStep1(TextHandle{0xFEDCBA9876543210}); },
         0xFA233F8FE190514C,
         {0xFEDCBA9876543210}},
        {"displayTextStep2", [] { displayTextStep2(); }, 0xE9990552DEC71600, {}},
        {"displayTextStep3", [] { displayTextStep3(); }, 0xDFF0D417277B41F8, {}},
    };
    return cases;
}

} // namespace

TEST_F(GameOpsTest, EachOperationSendsItsHashAndArgumentWordsInOneSequence) {
    for (const ArgumentCase& item : argumentCases()) {
        SCOPED_TRACE(item.name);
        // SetUp runs once for the whole test, so the record has to be cleared again for each row,
        // or the calls of earlier rows would be counted with this one.
        fakehook::reset();
        item.run();

        // For setWindSpeed(2.0f) this builds NativeInit with the hash, NativePush64 with
        // 0x40000000, then NativeCall with 0. An operation without arguments expects just the
        // first and last.
        std::vector<HookCall> expected{{CallKind::NativeInit, item.hash}};
        for (std::uint64_t argument : item.arguments) {
            expected.push_back({CallKind::NativePush64, argument});
        }
        expected.push_back({CallKind::NativeCall, 0});

        const auto& calls = fakehook::hookCalls();
        // Stops the test on a different length, because the loop below indexes both lists by the
        // same i.
        ASSERT_EQ(calls.size(), expected.size());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].kind, expected[i].kind) << "hook call " << i;
            EXPECT_EQ(calls[i].value, expected[i].value) << "hook call " << i;
        }
    }
}

TEST_F(GameOpsTest, TextArgumentsArePointersToTheCallersZeroTerminatedBytes) {
    static const char name[] = "INPUT_REVEAL_HUD";
    hashName(name);
    const auto call = fakehook::callsTo(native_hash::hashName).at(0);
    ASSERT_EQ(call.arguments.size(), 1u);
    // Compares the address, not the characters: a copy of the text would fail even with equal
    // contents.
    EXPECT_EQ(call.arguments[0], reinterpret_cast<std::uintptr_t>(name));
}

TEST_F(GameOpsTest, ResultsAreDecodedFromTheLowHalfOfSlotZero) {
    using fakehook::intSlots;
    fakehook::answer(native_hash::getWindSpeed, fakehook::floatSlots(-2.5f));
    EXPECT_EQ(getWindSpeed(), -2.5f);

    // The top bit of the low half is the sign, so 0x80000000 must read as -2147483648 and
    // 0xFFFFFFFF as -1.
    fakehook::answer(native_hash::readTimerA, intSlots(0x80000000u));
    EXPECT_EQ(readTimerA(), std::numeric_limits<std::int32_t>::min());
    fakehook::answer(native_hash::readTimerB, intSlots(0xFFFFFFFFu));
    EXPECT_EQ(readTimerB(), -1);
    fakehook::answer(native_hash::getPlayerCharacter, intSlots(0xFFFFFFFEu));
    EXPECT_EQ(getPlayerCharacter(), -2);
    fakehook::answer(native_hash::hashName, intSlots(0x9F1D2C3Bu));
    // The hash is unsigned: this value has its top bit set and must not turn negative.
    EXPECT_EQ(hashName("INPUT_REVEAL_HUD"), 0x9F1D2C3Bu);
}

TEST_F(GameOpsTest, BooleansLookOnlyAtBitsZeroToThirtyOne) {
    struct Case {
        fakehook::Slots slots;
        bool expected;
    };
    // The first row has bits only above bit 31 and must be false, which a test of the whole slot
    // would get wrong. The last has only bit 8 set in its low half and must be true, which a cast
    // to one byte would lose.
    const Case cases[] = {
        {{0xFFFFFFFF00000000, 1, 1}, false},        {{0x0000000000000000, 0, 0}, false},
        {{0x0000000000000001, 0, 0}, true},         {{0x0000000080000000, 0, 0}, true},
        {{fakehook::junkHigh | 0x100, 0, 0}, true},
    };
    bool (*const operations[])() = {isTargetPointSet, isMissionActive, isRadarHidden};
    // Runs parallel to operations: the same index must name the same operation in both arrays.
    const std::uint64_t hashes[] = {native_hash::isTargetPointSet, native_hash::isMissionActive,
                                    native_hash::isRadarHidden};
    for (std::size_t op = 0; op < 3; ++op) {
        for (const Case& item : cases) {
            fakehook::answer(hashes[op], item.slots);
            EXPECT_EQ(operations[op](), item.expected)
                << "operation " << op << " slot 0x" << std::hex << item.slots[0];
        }
    }
    // Checked apart from the others because it takes arguments and so doesn't fit the function
    // pointer type of the array.
    fakehook::answer(native_hash::isControlJustPressed, {0xFFFFFFFF00000000, 0, 0});
    EXPECT_FALSE(isControlJustPressed(0, 1));
}

TEST_F(GameOpsTest, VectorsAreCopiedWholeFromThreeSlots) {
    const fakehook::Slots slots{fakehook::junkHigh | std::bit_cast<std::uint32_t>(100.0f),
                                fakehook::junkHigh | std::bit_cast<std::uint32_t>(-200.5f),
                                fakehook::junkHigh | std::bit_cast<std::uint32_t>(3.25f)};
    fakehook::answer(native_hash::getTargetPoint, slots);
    const NativeVector target = getTargetPoint();
    EXPECT_EQ(target.x, 100.0f);
    EXPECT_EQ(target.y, -200.5f);
    EXPECT_EQ(target.z, 3.25f);
    // The field checks above look at the floats alone; comparing raw bytes also covers the junk
    // beside each float, so the slots must arrive unchanged, not be rebuilt from three floats.
    EXPECT_EQ(std::memcmp(&target, slots.data(), sizeof target), 0);
}

TEST_F(GameOpsTest, PlayerPositionAsksForTheStoredPlayerHandle) {
    fakehook::answer(native_hash::getPlayerCharacter, fakehook::intSlots(0xFFFFFFFFu));
    playerCharacter = getPlayerCharacter();
    getPlayerPosition();
    const auto calls = fakehook::nativeCalls();
    // Exactly two calls: one made here to fetch the handle, one by getPlayerPosition, which
    // therefore uses the stored handle and doesn't ask for the player again.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].hash, native_hash::getEntityPosition);
    EXPECT_EQ(calls[1].arguments, (std::vector<std::uint64_t>{0xFFFFFFFF, 1, 0}));
}

TEST_F(GameOpsTest, ShowOnScreenTextRunsItsFourStepsPassingTheWholeHandle) {
    fakehook::answer(native_hash::makeLiteralText, {0x123456789ABCDEF0, fakehook::junkSlot, 0});
    // The empty text must go through the same four steps, not be skipped.
    for (const char* text : {"out of memory", ""}) {
        SCOPED_TRACE(text);
        fakehook::reset();
        fakehook::answer(native_hash::makeLiteralText, {0x123456789ABCDEF0, 0, 0});
        showOnScreenText(text);

        const auto calls = fakehook::nativeCalls();
        ASSERT_EQ(calls.size(), 4u);
        EXPECT_EQ(calls[0].hash, native_hash::makeLiteralText);
        ASSERT_EQ(calls[0].arguments.size(), 3u);
        EXPECT_EQ(calls[0].arguments[0], 10u);
        EXPECT_STREQ(reinterpret_cast<const char*>(calls[0].arguments[1]), "LITERAL_STRING");
        // The caller's own pointer is passed on, for the empty text too.
        EXPECT_EQ(calls[0].arguments[2], reinterpret_cast<std::uintptr_t>(text));
        EXPECT_EQ(calls[1].hash, native_hash::displayTextStep1);
        // Unlike the integer results, the handle keeps all 64 bits; cut to its low half it would
        // arrive as 0x9ABCDEF0.
        EXPECT_EQ(calls[1].arguments, (std::vector<std::uint64_t>{0x123456789ABCDEF0}));
        EXPECT_EQ(calls[2].hash, native_hash::displayTextStep2);
        EXPECT_TRUE(calls[2].arguments.empty());
        EXPECT_EQ(calls[3].hash, native_hash::displayTextStep3);
        EXPECT_TRUE(calls[3].arguments.empty());
    }
}
